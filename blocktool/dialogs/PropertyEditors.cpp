#include "blocktool/dialogs/PropertyEditors.h"

#include "blocktool/dialogs/MarkupDefaultPathDlg.h"
#include "blocktool/dialogs/MarkupPositionDlg.h"

PropertyEditorProc FindPropertyEditor(PropertyEditorKind kind) {
  switch (kind) {
    case PropertyEditorKind::FilePath:
      return &EditDefaultPath;
    case PropertyEditorKind::Position:
      return &EditPosition;
    case PropertyEditorKind::NewProperty:
    case PropertyEditorKind::Color:
    case PropertyEditorKind::FontName:
    case PropertyEditorKind::RulerTab:
      break;
  }
  return nullptr;
}
