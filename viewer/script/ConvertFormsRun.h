// The batch conversion of form fields as the command line asks for it:
//
//   --convert-forms SOURCE… --to FOLDER [--prefix TEXT] [--log FILE]
//   [--fields text,buttons,choice,signature] [--remove-converted]
//   [--remove-others] [--update-blocks] [--overwrite]
//
// The viewer chooses the conversion plug-in's own batch command and answers
// its dialogs as a person would, so the run, its checks and its log are
// those of the dialog. One folder converts its PDF files; files convert
// those files (of one folder, as the dialog's chooser allows).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace viewer {
class Host;
}

namespace viewer::script {

class ScriptFrontEnd;

struct ConvertFormsRequest {
  std::vector<std::string> sources;
  std::string destination;
  std::string prefix;
  std::string log;
  // Kinds of fields to convert; empty: as the options dialog starts.
  std::vector<std::string> fields;
  bool removeConverted = false;
  bool removeOthers = false;
  bool updateBlocks = false;
  bool overwrite = false;
};

// The item the plug-in's batch command is chosen with.
inline constexpr const char* kBatchConversionItem = "Zolt:MarkUp_AcroFormBatchConversion";

// Takes argv[i] (and the values that follow it) when it is an option of the
// conversion, advancing i past them; answers whether it did. Raises
// std::invalid_argument for a bad value.
bool TakeConvertFormsOption(int argc, char** argv, int& i, ConvertFormsRequest* request);

// The problem with a request, empty when it can run: sources that exist,
// one folder or files of one folder, and a destination.
std::string CheckConvertFormsRequest(const ConvertFormsRequest& request);

// The script that answers the dialogs and chooses the batch command.
std::string ConvertFormsScript(const ConvertFormsRequest& request);

// Runs the conversion on a host whose plug-ins are loaded: 0 when every
// file the run opened was written, 1 when one was not, 2 when the run could
// not start or its dialog refused (the reason and alerts are printed).
int RunConvertForms(Host& host, ScriptFrontEnd& frontEnd, const ConvertFormsRequest& request, std::ostream& errors);

}  // namespace viewer::script
