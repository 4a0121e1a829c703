// The editor dialogs of single properties that the properties dialog opens
// from its rows and its Add button. Each works on the property it is given
// (a copy, or a new property) and answers whether the user confirmed it.
#pragma once

#include <string>

class CMainPropertyDlg;
class CMarkupProperties;

enum class PropertyEditorKind {
  NewProperty,  // a custom property: type, name and value
  Color,        // colour space and components
  FilePath,     // a default image or PDF file
  Position,     // the two position percentages
  FontName,     // a font of the system
  RulerTab,     // one tab stop of the text-flow ruler
};

struct PropertyEditorRequest {
  CMarkupProperties& property;
  CMainPropertyDlg* opener = nullptr;  // the properties dialog, for its kept property list
  bool newRulerTab = false;            // RulerTab: a tab being added rather than edited
  std::string* alignChar = nullptr;    // RulerTab: receives the tab's alignment character
};

using PropertyEditorProc = bool (*)(PropertyEditorRequest& request);

// The editor of that kind.
PropertyEditorProc FindPropertyEditor(PropertyEditorKind kind);
