/*
 * Turns a command-line request for batch form conversion into a viewer script and runs it.
 * TakeConvertFormsOption fills a ConvertFormsRequest from argv, and CheckConvertFormsRequest then
 * vets its paths. ConvertFormsScript writes the script text: an optional options-dialog block, a
 * choose-file answer when files are given, the batch dialog block, and an alert answer when files
 * would replace their sources. The menu line comes last because it triggers the dialogs that the
 * earlier lines were queued to answer. RunConvertForms parses that text, runs it, and judges the
 * result by comparing document tallies taken before and after the run.
 */
#include "viewer/script/ConvertFormsRun.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "viewer/core/Host.h"
#include "viewer/script/ScriptFrontEnd.h"
#include "viewer/script/ScriptParser.h"
#include "viewer/script/ScriptRunner.h"

namespace viewer::script {

namespace {

namespace fs = std::filesystem;

// The options dialog's check box of each kind of field.
const std::pair<const char*, int> kFieldBoxes[] = {{"text", 4}, {"buttons", 6}, {"choice", 7}, {"signature", 5}};

// Splits on commas and keeps empty items: "a,,b" gives {"a", "", "b"}, "a," gives {"a", ""}, and
// "" gives {""}, so a stray comma fails the kind check in --fields.
std::vector<std::string> SplitList(const std::string& list) {
  std::vector<std::string> items;
  std::size_t start = 0;
  // The <= bound makes the text after the last comma, even when it is empty, one more item.
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(',', start), list.size());
    items.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return items;
}

// Wraps the text in double quotes and puts a backslash before each quote or backslash: a"b becomes
// "a\"b".
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// The result is resolved against the current folder and has "." and ".." removed without touching
// the disk.
std::string Absolute(const std::string& path) { return fs::absolute(path).lexically_normal().string(); }

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code error;
  // The error_code overload makes a missing or unreadable path answer false instead of throwing.
  return fs::equivalent(a, b, error);
}

// With no --fields, the loop leaves every kind box as the dialog starts; otherwise each kind gets
// an explicit 1 or 0, so {"text"} yields check 4 1, 6 0, 7 0, 5 0. An empty result means no
// options block is written at all.
std::string OptionsBlock(const ConvertFormsRequest& r) {
  std::string block;
  for (const auto& [kind, item] : kFieldBoxes) {
    if (r.fields.empty()) break;
    const bool wanted = std::find(r.fields.begin(), r.fields.end(), kind) != r.fields.end();
    block += "  check " + std::to_string(item) + (wanted ? " 1\n" : " 0\n");
  }
  if (r.removeConverted) block += "  check 13 1\n";
  if (r.updateBlocks) block += "  check 10 1\n";
  if (r.removeOthers) block += "  check 16 1\n";
  return block.empty() ? block : "dialog Zolt:ConversionOptions\n" + block + "  press 1\nend\n";
}

}  // namespace

bool TakeConvertFormsOption(int argc, char** argv, int& i, ConvertFormsRequest* request) {
  const std::string arg = argv[i];
  // Consumes the next argument as this option's value and throws when the option is the last
  // argument.
  const auto value = [&]() -> std::string {
    if (i + 1 >= argc) throw std::invalid_argument(arg + " needs a value");
    return argv[++i];
  };
  if (arg == "--convert-forms") {
    while (i + 1 < argc && !std::string(argv[i + 1]).starts_with("--")) request->sources.push_back(argv[++i]);
    if (request->sources.empty()) throw std::invalid_argument("--convert-forms needs a folder or files");
  } else if (arg == "--to") {
    request->destination = value();
  } else if (arg == "--prefix") {
    request->prefix = value();
  } else if (arg == "--log") {
    request->log = value();
  } else if (arg == "--fields") {
    // Each kind must name a row of kFieldBoxes, and duplicates pass.
    request->fields = SplitList(value());
    for (const std::string& kind : request->fields) {
      const bool known = std::any_of(std::begin(kFieldBoxes), std::end(kFieldBoxes),
                                     [&](const auto& box) { return kind == box.first; });
      if (!known)
        throw std::invalid_argument("--fields takes text, buttons, choice and signature, not \"" + kind + "\"");
    }
  } else if (arg == "--remove-converted") {
    request->removeConverted = true;
  } else if (arg == "--remove-others") {
    request->removeOthers = true;
  } else if (arg == "--update-blocks") {
    request->updateBlocks = true;
  } else if (arg == "--overwrite") {
    request->overwrite = true;
  } else {
    // The argument belongs to another option, and i is left unchanged for the caller.
    return false;
  }
  return true;
}

// Checks run in order: sources, destination given, destination is a folder. A lone folder source
// passes at once; otherwise every source must be an existing regular file in the same folder as
// the first.
std::string CheckConvertFormsRequest(const ConvertFormsRequest& r) {
  if (r.sources.empty()) return "--convert-forms needs a folder or files";
  if (r.destination.empty()) return "--convert-forms needs --to FOLDER";
  std::error_code error;
  if (!fs::is_directory(r.destination, error)) return "--to " + r.destination + " is not a folder";
  if (r.sources.size() == 1 && fs::is_directory(r.sources.front(), error)) return {};
  for (const std::string& source : r.sources) {
    if (fs::is_directory(source, error)) return "--convert-forms takes one folder, or files";
    if (!fs::is_regular_file(source, error)) return "no file " + source;
    // Uses fs::equivalent, so two spellings of one folder, such as a relative and an absolute
    // path, count as the same.
    if (!SameFolder(fs::absolute(source).parent_path(), fs::absolute(r.sources.front()).parent_path()))
      return "--convert-forms takes files of one folder";
  }
  return {};
}

std::string ConvertFormsScript(const ConvertFormsRequest& r) {
  std::error_code error;
  const bool folder = r.sources.size() == 1 && fs::is_directory(r.sources.front(), error);
  std::string script = OptionsBlock(r);
  const bool withOptions = !script.empty();
  // For files, the folder is the parent of the first file, which the check has made the parent of
  // all of them.
  std::string sourceFolder = Absolute(r.sources.front());
  if (!folder) {
    sourceFolder = fs::path(sourceFolder).parent_path().string();
    script += "choose-file";
    for (const std::string& file : r.sources) script += " " + Quoted(Absolute(file));
    script += "\n";
  }
  script += "dialog Zolt:BatchConversion\n";
  // A folder run unchecks item 5 and fills item 6 with the path; a file run checks 5 and presses 7
  // instead, with the files already queued by choose-file above.
  script += folder ? "  check 5 0\n  set 6 " + Quoted(sourceFolder) + "\n" : "  check 5 1\n  press 7\n";
  script += "  check 12 0\n  set 13 " + Quoted(Absolute(r.destination)) + "\n";
  script += r.prefix.empty() ? "  check 15 0\n" : "  check 15 1\n  set 16 " + Quoted(r.prefix) + "\n";
  if (!r.log.empty()) script += "  set 9 " + Quoted(r.log) + "\n";
  // Item 3 is pressed only when an options block was queued ahead of it.
  if (withOptions) script += "  press 3\n";
  script += "  press 1\nend\n";
  // Converted files would replace their sources: the dialog asks first.
  if (r.prefix.empty() && SameFolder(sourceFolder, r.destination))
    script += r.overwrite ? "answer-alert 1\n" : "answer-alert 2\n";
  return script + "menu " + kBatchConversionItem + "\n";
}

int RunConvertForms(Host& host, ScriptFrontEnd& frontEnd, const ConvertFormsRequest& request, std::ostream& errors) {
  // Exits with 2 before running anything when the batch item is not in the menus.
  if (!host.Menus().FindItem(kBatchConversionItem)) {
    errors << "korvid-viewer: --convert-forms needs the form conversion plug-in, which is not loaded\n";
    return 2;
  }
  const ParsedScript parsed = ParseScript(ConvertFormsScript(request));
  if (const auto* error = std::get_if<ScriptLineError>(&parsed)) {
    errors << "korvid-viewer: " << error->reason << '\n';
    return 2;
  }
  // The tally is taken just before the run, so EveryFileWasWritten can compare it with the tally
  // afterwards.
  const DocumentTally before = host.Documents().Tally();
  // Relative paths in the script, such as a --log value, resolve against the current folder.
  ScriptRunner runner(host, frontEnd, fs::current_path().string());
  if (runner.Run(std::get<std::vector<ScriptCommand>>(parsed), errors) != 0) return 2;
  return EveryFileWasWritten(before, host.Documents().Tally()) ? 0 : 1;
}

}  // namespace viewer::script
