/*
 * Maps each PropertyEditorKind to the function that runs its editor dialog, so the properties
 * dialog can open any editor through one PropertyEditorRequest.
 */
#include "blocktool/dialogs/PropertyEditors.h"

#include "blocktool/dialogs/MarkupColorspecDlg.h"
#include "blocktool/dialogs/MarkupDefaultPathDlg.h"
#include "blocktool/dialogs/MarkupFontNameDlg.h"
#include "blocktool/dialogs/MarkupPositionDlg.h"
#include "blocktool/dialogs/NewPropertyDlg.h"
#include "blocktool/dialogs/TextFlowRulerPropertyDlg.h"

PropertyEditorProc FindPropertyEditor(PropertyEditorKind kind) {
  switch (kind) {
    case PropertyEditorKind::FilePath:
      return &EditDefaultPath;
    case PropertyEditorKind::Position:
      return &EditPosition;
    case PropertyEditorKind::NewProperty:
      return &EditNewProperty;
    case PropertyEditorKind::Color:
      return &EditColor;
    case PropertyEditorKind::FontName:
      return &EditFontName;
    case PropertyEditorKind::RulerTab:
      return &EditRulerTab;
  }
  // Reached only for a value outside the six enumerators, because every enumerator returns inside
  // the switch.
  return nullptr;
}
