/*
 * Tests the host's core services: the atom table's interning, lookup and fixed capacity, the text
 * for each error code and the open and save failure messages, and table lookup by name and minimum
 * version, including table servers registered while the host runs.
 */
#include <gtest/gtest.h>

#include <set>

#include "host/HostError.h"
#include "support/HostHarness.h"
#include "viewer/core/AtomTable.h"
#include "viewer/core/ErrorTexts.h"
#include "viewer/pdf/PdfDocument.h"

namespace {

using korvid::testing::HostHarness;

TEST(Atoms, EqualTextsGiveEqualAtomsAndAFullTableRaises) {
  // A capacity of 3: "MarkupContent", "Widget" and the empty text fill it, so the fourth distinct
  // text throws kErrAtomTableFull, while Find of an unknown text returns ASAtomNull without using
  // a slot.
  viewer::AtomTable atoms(3);
  const host::ASAtom tool = atoms.Intern("MarkupContent");
  EXPECT_EQ(atoms.Intern("MarkupContent"), tool);
  EXPECT_NE(atoms.Intern("Widget"), tool);
  EXPECT_EQ(atoms.Text(tool), "MarkupContent");
  EXPECT_EQ(atoms.Find("nothing yet"), host::ASAtomNull);
  atoms.Intern("");
  try {
    atoms.Intern("one too many");
    FAIL() << "no error";
  } catch (const host::HostError& e) {
    EXPECT_EQ(e.Code(), host::kErrAtomTableFull);
  }
  EXPECT_EQ(atoms.Intern("Widget"), atoms.Find("Widget"));  // existing texts still answer
}

TEST(Atoms, TheCoreTableServesTheHostsAtoms) {
  HostHarness harness;
  host::CoreTable& core = harness.Host().Core();
  const host::ASAtom a = core.AtomFromString("Zolt:MarkUp_Content");
  EXPECT_EQ(core.AtomExistsForString("Zolt:MarkUp_Content"), a);
  EXPECT_EQ(core.AtomGetString(a), "Zolt:MarkUp_Content");
  // 0xFFFE is an atom the table never handed out, so asking for its text throws instead of
  // returning an empty string.
  EXPECT_THROW(core.AtomGetString(0xFFFE), host::HostError);
}

TEST(ErrorTexts, EveryCodeHasItsOwnText) {
  std::set<std::string> texts;
  // Runs over every code from kErrNone up to kErrPassword; each must have a non-empty text that no
  // other code shares, and an unknown code such as 999 must still get a text that contains its
  // number.
  for (int code = host::kErrNone; code <= viewer::pdf::kErrPassword; ++code) {
    const std::string text = viewer::HostErrorText(code);
    EXPECT_FALSE(text.empty()) << code;
    EXPECT_TRUE(texts.insert(text).second) << "shared text for " << code;
  }
  EXPECT_NE(viewer::HostErrorText(999).find("999"), std::string::npos);
}

TEST(ErrorTexts, AnOpenFailureNamesTheFileAndItsReasonAloneWhenThereIsOne) {
  // With a reason, the open message gives the reason alone after a colon; without one it falls
  // back to the code's own text. The save message keeps both, with the reason in parentheses.
  EXPECT_EQ(viewer::OpenFailureText("/a/b.pdf", host::HostError(host::kErrBadFile, "it is a folder, not a file")),
            "\"/a/b.pdf\" could not be opened: it is a folder, not a file.");
  EXPECT_EQ(viewer::OpenFailureText("b.pdf", host::HostError(host::kErrBadFile)),
            "\"b.pdf\" could not be opened. The file is damaged and could not be opened.");
  EXPECT_EQ(viewer::SaveFailureText("/x/y.pdf", host::HostError(host::kErrFileWrite, "the disk is full")),
            "\"/x/y.pdf\" could not be saved. The file could not be written. (the disk is full)");
}

TEST(Tables, AnsweredByNameAndMinimumVersion) {
  HostHarness harness;
  host::CoreTable& core = harness.Host().Core();
  struct Case {
    const char* name;
    host::TableVersion asked;
    bool served;
  };
  // A table is served only when the host's version of it is at least the one asked for: AcroView
  // at 0x60000 but not 0x70000, Forms at 0x10002 but not 0x10003, and an unknown name never.
  const Case cases[] = {
      {"AcroView", 0x60000, true},  {"AcroView", 0x70000, false}, {"Core", 0x50000, true},
      {"PDSysFont", 0x40000, true}, {"Macintosh", 0x20002, true}, {"AcroViewSweetPea", 0x50000, true},
      {"Forms", 0x10002, true},     {"Forms", 0x10003, false},    {"NoSuchTable", 0, false},
  };
  for (const Case& c : cases) {
    host::HostTable* table = core.GetTable(c.name, c.asked);
    EXPECT_EQ(table != nullptr, c.served) << c.name;
    if (table) {
      EXPECT_EQ(table->TableName(), c.name);
      // A served table may be newer than the version asked for, never older.
      EXPECT_GE(table->Version(), c.asked);
    }
  }
}

TEST(Tables, AHostWithoutATableDoesNotServeIt) {
  // The withoutTables option removes PDMetadata from this host while the other tables, such as
  // PDModel, are still served.
  HostHarness harness({.withoutTables = {"PDMetadata"}});
  EXPECT_EQ(harness.Host().Core().GetTable("PDMetadata", 0), nullptr);
  EXPECT_NE(harness.Host().Core().GetTable("PDModel", 0x60000), nullptr);
}

// Counts calls of the provide procedure, so the test can see that a table is provided once and
// only when first asked for.
int gProvided = 0;

// Returns the pointer the server was given as its table, so the table handed out is the test's own
// SelectorTable.
host::HostTable* ProvideCounting(host::TableServer*, host::TableVersion, void* table) {
  ++gProvided;
  return static_cast<host::HostTable*>(table);
}

TEST(Tables, APublishedTableIsProvidedOnFirstRequestThenKept) {
  HostHarness harness;
  host::CoreTable& core = harness.Host().Core();
  host::SelectorTable table("Zolt:MarkUp_Content", 1, 7);
  host::TableServer server("Zolt:MarkUp_Content", &ProvideCounting, nullptr, &table);
  // The counter is global, so it is reset before this test relies on it.
  gProvided = 0;
  ASSERT_TRUE(core.RegisterTableServer(&server, nullptr));
  // A second registration under the same name is refused.
  EXPECT_FALSE(core.RegisterTableServer(&server, nullptr)) << "one server per name";
  EXPECT_EQ(gProvided, 0);
  EXPECT_EQ(core.GetTable("Zolt:MarkUp_Content", 1), &table);
  EXPECT_EQ(core.GetTable("Zolt:MarkUp_Content", 1), &table);
  // Version 2 is above the table's version 1, so it is refused, and without calling the provider
  // again: the count stays at 1.
  EXPECT_EQ(core.GetTable("Zolt:MarkUp_Content", 2), nullptr);
  EXPECT_EQ(gProvided, 1);
  core.UnregisterTableServer(&server);
  // Once the server is unregistered, its name is no longer served at all.
  EXPECT_EQ(core.GetTable("Zolt:MarkUp_Content", 1), nullptr);
}

}  // namespace
