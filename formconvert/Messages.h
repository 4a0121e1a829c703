// Every message number of the form conversion plug-in, named once by what it
// says. The texts are in resources/formconvert/strings (list 129 English,
// 130 German); the keywords it writes into blocks are list 128 (see
// Keywords below). Each row gives the number, the name the code uses and
// the placeholders the code fills, in order ("%i" a number, "%s" a text).
//
// To add a message: a row here, then its text in both lists.
#pragma once

#include <string_view>

// X(name, number, placeholders)
#define KORVID_FORMCONVERT_MESSAGES(X)           \
  /* Start-up and errors */                      \
  X(kMsgNeedsHostVersion, 1008, "%i")            \
  X(kMsgWrongHostVersion, 1019, "")              \
  X(kMsgErrorOccurredIn, 1026, "")               \
  X(kMsgFormsLayerMissing, 1028, "")             \
  X(kMsgDecimalSeparator, 1039, "")              \
  /* Menus */                                    \
  X(kMsgKorvidBlocks, 1041, "")                  \
  X(kMsgConversionMenu, 1004, "")                \
  X(kMsgConvertPage, 1007, "")                   \
  X(kMsgConvertDocument, 1005, "")               \
  X(kMsgConvertSelectedFields, 1002, "")         \
  X(kMsgBatchConversion, 1003, "")               \
  X(kMsgConversionOptions, 1006, "")             \
  X(kMsgBatchNotYet, 1047, "")                   \
  /* Conversion reports */                       \
  X(kMsgErrorUnused, 1025, "")                   \
  X(kMsgFieldNotUnique, 1035, "")                \
  X(kMsgValueChanged, 1044, "")                  \
  X(kMsgFieldOnPage, 1023, "%s %i")              \
  X(kMsgPropertyOfFieldOnPage, 1024, "%s %s %i") \
  /* Batch progress */                           \
  X(kMsgPageFieldProgress, 1043, "%i %i %i %i")

#define KORVID_FC_MESSAGE_CONSTANT(name, number, placeholders) inline constexpr int name = number;
KORVID_FORMCONVERT_MESSAGES(KORVID_FC_MESSAGE_CONSTANT)
#undef KORVID_FC_MESSAGE_CONSTANT

struct FormMessageEntry {
  int number;
  std::string_view name;
  std::string_view placeholders;  // as the code fills them, blank-separated
};

inline constexpr FormMessageEntry kFormConvertMessages[] = {
#define KORVID_FC_MESSAGE_ENTRY(name, number, placeholders) {number, #name, placeholders},
    KORVID_FORMCONVERT_MESSAGES(KORVID_FC_MESSAGE_ENTRY)
#undef KORVID_FC_MESSAGE_ENTRY
};

// Keywords (list 128) the reader writes into blocks. Each is the block
// tool's value of the same role, so that the block tool reads it back.
namespace keyword {
inline constexpr int kFitAutomatic = 1;   // "fitmethod" of an automatically sized font
inline constexpr int kAlignCenter = 2;    // "alignment" of centred quadding
inline constexpr int kOrientEast = 3;     // "orientate" of a widget turned 270 degrees
inline constexpr int kAlignLeft = 4;      // "alignment" of left quadding
inline constexpr int kFitFixed = 5;       // "fitmethod" of a fixed font size
inline constexpr int kOrientNorth = 6;    // "orientate" of an upright widget
inline constexpr int kAlignRight = 7;     // "alignment" of right quadding
inline constexpr int kOrientSouth = 8;    // "orientate" of a widget turned 180 degrees
inline constexpr int kStatusActive = 9;   // "Status" of a printable, visible widget
inline constexpr int kStatusIgnore = 10;  // "Status" of any other widget
inline constexpr int kOrientWest = 12;    // "orientate" of a widget turned 90 degrees
}  // namespace keyword
