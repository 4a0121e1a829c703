// Encrypted files in the real viewer with the block tool: the password is
// asked for (again after a wrong one), given on the command line or missing,
// and a file marked up and saved keeps its encryption and its passwords.
// What the viewer wrote is read back from outside the product (pikepdf).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "support/ViewerRun.h"

namespace korvid::testing {
namespace {

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The blocks the file holds as pikepdf reads them with the password; the
// exit status of the reader (0 read, 1 refused) first.
std::string StoredBlocks(const std::string& file, const std::string& password) {
  // The password reaches the reader through the KORVID_PASSWORD environment variable, and its
  // error output is thrown away, so a failure shows only in the status prefix and the printed
  // text.
  const std::string command = "KORVID_PASSWORD='" + password +
                              "' /usr/bin/python3 '" KORVID_SOURCE_DIR "/tests/blocktool/host/stored_blocks.py' '" +
                              file + "' 2>/dev/null";
  // If the shell cannot be started, the text "cannot run" starts with neither "0:" nor "1:", so
  // every prefix check on it fails.
  FILE* out = popen(command.c_str(), "r");
  if (!out) return "cannot run";
  std::string text;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
  // pclose gives a wait status. WEXITSTATUS takes the reader's exit code out of it, so a refused
  // password gives "1:" followed by whatever the reader printed.
  const int status = pclose(out);
  return std::to_string(WEXITSTATUS(status)) + ":" + text;
}

class EncryptedFile : public ::testing::Test {
 protected:
  TempDir dir;
  // This uses dir, so it must stay declared after dir: members are built in declaration order.
  const std::string locked = dir.File("locked.pdf");

  void SetUp() override {
    const std::string command =
        "qpdf --encrypt user owner 256 -- '" KORVID_SOURCE_DIR "/examples/example.pdf' '" + locked + "'";
    // The user password is "user" and the owner password is "owner", with a 256-bit key. A failing
    // qpdf stops the test before the viewer runs.
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
};

TEST_F(EncryptedFile, AWrongPasswordAsksAgainAndABlockSavedIsReadBackWithThePassword) {
  // The two password lines are answers queued for the prompts in order. The first is wrong, which
  // makes the viewer ask again with the "wrong password" prefix.
  const ViewerRun run = RunViewer(dir.Path().string(),
                                  "password guess\n"
                                  "password user\n"
                                  "open locked.pdf\n"
                                  "tool MarkupContent\n"
                                  "drag-to 72 460 320 500\n"
                                  "dialog Zolt:Properties\n"
                                  "  set 12 Headline\n"
                                  "  press 1\n"
                                  "end\n"
                                  "click 72 460\n"
                                  "save\n"
                                  "close\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "ask: password for " + locked + " -> answered"));
  EXPECT_TRUE(Has(run.out, "ask: wrong password, password for " + locked + " -> answered"));
  EXPECT_TRUE(Has(run.out, "open: locked.pdf (3 pages)"));

  // Read with the user password, "0:" means the reader opened the file. The line "0 Headline"
  // carries the text set through the dialog.
  const std::string blocks = StoredBlocks(locked, "user");
  EXPECT_EQ(blocks.rfind("0:", 0), 0u) << blocks;
  EXPECT_NE(blocks.find("0 Headline"), std::string::npos) << blocks;
  // An empty password must be refused (status 1), which shows the save did not drop the
  // encryption.
  EXPECT_EQ(StoredBlocks(locked, "").rfind("1:", 0), 0u) << "the saved file still needs its password";
  EXPECT_EQ(StoredBlocks(locked, "owner").rfind("0:", 0), 0u) << "and keeps its owner password";
  EXPECT_EQ(std::system(("qpdf --check --password=user '" + locked + "' >/dev/null").c_str()), 0);
}

TEST_F(EncryptedFile, ThePasswordOnTheCommandLineOpensTheFileAndAMissingOneFailsWithTheReason) {
  const ViewerRun given = RunViewer(dir.Path().string(), "open locked.pdf\nclose\n", "--password user");
  EXPECT_EQ(given.status, 0) << given.err;
  EXPECT_TRUE(Has(given.out, "open: locked.pdf (3 pages)"));
  // No line starts with "ask:", so the viewer never prompted once the command line gave the
  // password.
  EXPECT_FALSE(
      std::any_of(given.out.begin(), given.out.end(), [](const std::string& l) { return l.starts_with("ask:"); }));

  struct Case {
    const char* script;
    const char* arguments;
    const char* error;
  };
  // Each case must exit with status 2 and print exactly this error text. The line number is the
  // script line of the failing open, so it is 2 when a password line comes first.
  const Case cases[] = {
      {"open locked.pdf\n", "", "error: line 1: The file is protected by a password. (no password was given)\n"},
      {"password guess\nopen locked.pdf\n", "",
       "error: line 2: The file is protected by a password. (the password given is not the file's)\n"},
      {"open locked.pdf\n", "--password guess",
       "error: line 1: The file is protected by a password. (the password given is not the file's)\n"},
  };
  for (const Case& c : cases) {
    const ViewerRun run = RunViewer(dir.Path().string(), c.script, c.arguments);
    EXPECT_EQ(run.status, 2) << c.script;
    EXPECT_EQ(run.err, c.error);
  }
}

}  // namespace
}  // namespace korvid::testing
