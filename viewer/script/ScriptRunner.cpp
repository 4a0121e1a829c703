/*
 * Carries out parsed commands in order through one shared context, letting the front end settle
 * after each one. The first failure, whether thrown as a line or host error or recorded by the
 * front end, prints one error line and stops with 2; a full run prints the front end's unused
 * answers and answers 0.
 */
#include "viewer/script/ScriptRunner.h"

#include "host/HostError.h"
#include "viewer/core/ErrorTexts.h"
#include "viewer/script/ScriptFrontEnd.h"

namespace viewer::script {

ScriptRunner::ScriptRunner(Host& host, ScriptFrontEnd& frontEnd, std::string baseFolder)
    : context_(host, frontEnd, std::move(baseFolder)) {}

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands, std::ostream& errors) {
  ScriptFrontEnd& frontEnd = context_.frontEnd;
  for (const ScriptCommand& command : commands) {
    try {
      FindScriptCommand(command.verb)->run(context_, command);  // the parser knows every verb
      frontEnd.Settle();
    } catch (const ScriptLineError& e) {
      errors << "error: line " << command.line << ": " << e.reason << '\n';
      return 2;
    } catch (const host::HostError& e) {
      errors << "error: line " << command.line << ": " << HostErrorWithReason(e) << '\n';
      return 2;
    }
    // Checked after Settle, so a failure recorded while settling is blamed on this command.
    if (const auto& failure = frontEnd.ScriptError()) {
      // A failure line of 0 falls back to the current command's line.
      errors << "error: line " << (failure->line ? failure->line : command.line) << ": " << failure->reason << '\n';
      return 2;
    }
  }
  for (const std::string& unused : frontEnd.UnusedAnswers()) frontEnd.Print("unused: " + unused);
  return 0;
}

}  // namespace viewer::script
