// Every message number of the block tool, named once by what it says. The
// texts are in resources/blocktool/strings (list 129 English, 130 German).
// Each row gives the number, the name the code uses and the placeholders the
// code fills, in order ("%i" a number, "%s" a text); the resource test holds
// both languages to this catalogue.
//
// To add a message: a row here, then its text in both lists.
#pragma once

#include <string_view>

// X(name, number, placeholders)
#define KORVID_BLOCKTOOL_MESSAGES(X)            \
  /* Start-up, versions and errors */           \
  X(kMsgVersionLead, 1001, "")                  \
  X(kMsgNeedsHostVersion, 1003, "%i")           \
  X(kMsgWrongHostVersion, 1024, "")             \
  X(kMsgPageContentUnreadable, 1025, "")        \
  X(kMsgErrorOccurredIn, 1060, "")              \
  X(kMsgDecimalSeparator, 1103, "")             \
  X(kMsgNewerBlockFormat, 1202, "")             \
  X(kMsgBlockNamesRepaired, 1071, "")           \
  X(kMsgZoomedBeyondLimit, 1095, "")            \
  X(kMsgBlockNotStored, 1203, "%s")             \
  X(kMsgBlocksNotDrawn, 1206, "%i")             \
  /* Tools menu, tool button, about and help */ \
  X(kMsgKorvidBlocks, 1109, "")                 \
  X(kMsgToolButtonTitle, 1092, "")              \
  X(kMsgToolButtonHelp, 1093, "")               \
  X(kMsgAboutTitle, 1096, "")                   \
  X(kMsgHelpFileName, 1094, "")                 \
  X(kMsgCreateByClick, 1035, "")                \
  X(kMsgDetectFonts, 1040, "")                  \
  /* Import and export */                       \
  X(kMsgImportExportMenu, 1078, "")             \
  X(kMsgDuplicateBlocksTitle, 1063, "")         \
  X(kMsgExportBlocksTitle, 1064, "")            \
  X(kMsgImportBlocksTitle, 1066, "")            \
  X(kMsgBlocksExported, 1021, "%i")             \
  X(kMsgNothingExported, 1101, "")              \
  X(kMsgNothingDuplicated, 1204, "")            \
  X(kMsgBlocksImported, 1022, "%i %s")          \
  X(kMsgNothingImported, 1102, "%s")            \
  X(kMsgPageRangeInvalid, 1057, "")             \
  X(kMsgChooseOpenableDestination, 1033, "")    \
  X(kMsgFileIsOpen, 1044, "%s")                 \
  X(kMsgChangesForbidden, 1205, "%s")           \
  X(kMsgChooseImportFile, 1056, "")             \
  X(kMsgExportBlocksTo, 1032, "")               \
  X(kMsgImportBlocksFrom, 1080, "")             \
  X(kMsgPDFDocuments, 1113, "")                 \
  X(kMsgExportBlockFiles, 1065, "")             \
  X(kMsgImportBlockFiles, 1079, "")             \
  X(kMsgExportedBlocksFileName, 1068, "")       \
  /* Align, centre, distribute and size */      \
  X(kMsgAlignMenu, 1009, "")                    \
  X(kMsgAlignLeftEdges, 1008, "")               \
  X(kMsgAlignRightEdges, 1010, "")              \
  X(kMsgAlignTopEdges, 1011, "")                \
  X(kMsgAlignBottomEdges, 1006, "")             \
  X(kMsgAlignVerticalCenters, 1012, "")         \
  X(kMsgAlignHorizontalCenters, 1007, "")       \
  X(kMsgCenterMenu, 1030, "")                   \
  X(kMsgCenterVertically, 1031, "")             \
  X(kMsgCenterHorizontally, 1029, "")           \
  X(kMsgCenterBoth, 1028, "")                   \
  X(kMsgDistributeMenu, 1042, "")               \
  X(kMsgDistributeVertically, 1043, "")         \
  X(kMsgDistributeHorizontally, 1041, "")       \
  X(kMsgSizeMenu, 1140, "")                     \
  X(kMsgSameHeight, 1139, "")                   \
  X(kMsgSameWidth, 1141, "")                    \
  X(kMsgSameHeightAndWidth, 1138, "")           \
  /* Edit menu and context menu */              \
  X(kMsgUndoBlockChange, 1054, "")              \
  X(kMsgRedoBlockChange, 1052, "")              \
  X(kMsgCutBlocks, 1048, "")                    \
  X(kMsgCopyBlocks, 1047, "")                   \
  X(kMsgPasteBlocks, 1050, "")                  \
  X(kMsgDeleteBlocks, 1046, "")                 \
  X(kMsgSelectAllBlocks, 1053, "")              \
  X(kMsgDeselectAllBlocks, 1049, "")            \
  X(kMsgBlockProperties, 1051, "")              \
  X(kMsgContextMenuTitle, 1133, "")             \
  X(kMsgContextEditMenu, 1131, "")              \
  X(kMsgBlocksHereMenu, 1130, "")               \
  X(kMsgLockOne, 1090, "")                      \
  X(kMsgUnlockOne, 1201, "")                    \
  X(kMsgLockAll, 1089, "")                      \
  X(kMsgUnlockAll, 1200, "")                    \
  X(kMsgReverseLock, 1132, "")                  \
  /* Properties dialog, its tabs and editors */ \
  X(kMsgTabGeneral, 1118, "")                   \
  X(kMsgTabText, 1125, "")                      \
  X(kMsgTabTextFlow, 1124, "")                  \
  X(kMsgTabRulerTabs, 1123, "")                 \
  X(kMsgTabImage, 1119, "")                     \
  X(kMsgTabPDF, 1120, "")                       \
  X(kMsgTabCustom, 1117, "")                    \
  X(kMsgNameAlreadyUsed, 1082, "")              \
  X(kMsgEnterPropertyName, 1081, "")            \
  X(kMsgPropertyNameTaken, 1086, "")            \
  X(kMsgTabAlreadyAt, 1170, "%s")               \
  X(kMsgChooseDefaultFile, 1039, "")            \
  X(kMsgAllFiles, 1014, "")                     \
  X(kMsgRulerTabsFull, 1162, "")                \
  /* The property model */                      \
  X(kMsgTextSubtype, 1173, "")                  \
  X(kMsgImageSubtype, 1074, "")                 \
  X(kMsgPDFSubtype, 1110, "")                   \
  X(kMsgCustomDescription, 1037, "")            \
  X(kMsgTabRowName, 1121, "")                   \
  X(kMsgTabRowDescription, 1122, "%i")          \
  X(kMsgTypeSequence, 1126, "")                 \
  X(kMsgTypePDFName, 1127, "")                  \
  X(kMsgTypeNumber, 1128, "")                   \
  X(kMsgTypeText, 1129, "")                     \
  X(kMsgValueNotValid, 1083, "%s")              \
  X(kMsgNameCharacters, 1018, "")               \
  X(kMsgTextTooLong, 1099, "")                  \
  X(kMsgTextShortened, 1196, "")                \
  X(kMsgDefaultFont, 1179, "")                  \
  /* Colours */                                 \
  X(kMsgEnterTint, 1002, "")                    \
  X(kMsgAlternateColour, 1015, "")              \
  X(kMsgColourValues, 1034, "")                 \
  X(kMsgColourValuesNotValid, 1055, "")         \
  X(kMsgNotASpotColour, 1142, "%s")             \
  X(kMsgSpotName, 1143, "")

// Each row of the list becomes one constant here; the placeholders argument is dropped. For
// example, X(kMsgNeedsHostVersion, 1003, "%i") becomes inline constexpr int kMsgNeedsHostVersion =
// 1003. The macro is undefined right after, so the name can be defined again for the table below.
#define KORVID_MESSAGE_CONSTANT(name, number, placeholders) inline constexpr int name = number;
// This expands the whole list once, giving one constant per row. If two rows had the same name,
// this would fail to compile as a redefinition.
KORVID_BLOCKTOOL_MESSAGES(KORVID_MESSAGE_CONSTANT)
#undef KORVID_MESSAGE_CONSTANT

struct MessageEntry {
  // This is the message's number in the string lists, copied from the row. For example,
  // kMsgBlocksImported gives 1022.
  int number;
  // This is the spelling of the constant's name, made by stringizing the row's first argument. It
  // always matches the identifier the code uses.
  std::string_view name;
  // Rows without placeholders hold an empty view. kMsgBlocksImported holds "%i %s", meaning a
  // number and then a text.
  std::string_view placeholders;  // as the code fills them, blank-separated
};

// This expands the same list a second time, so the constants and this table come from one source
// and cannot disagree. Each row becomes {number, "name", placeholders}. For example, the
// kMsgBlocksImported row becomes {1022, "kMsgBlocksImported", "%i %s"}. The array's size comes
// from the number of rows. Entries follow the row order, not numeric order (1001, 1003, 1024, …),
// so finding a message by number means searching the array rather than indexing into it.
inline constexpr MessageEntry kBlockToolMessages[] = {
#define KORVID_MESSAGE_ENTRY(name, number, placeholders) {number, #name, placeholders},
    KORVID_BLOCKTOOL_MESSAGES(KORVID_MESSAGE_ENTRY)
#undef KORVID_MESSAGE_ENTRY
};
