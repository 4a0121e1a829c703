// Converting form fields into blocks, one widget at a time, and the menu
// commands around it: the selected fields, the current page, the whole
// document, and the conversion options. Blocks are made and filled by the
// block tool through its exported table.
#pragma once

#include <cstdint>

#include "host/AV.h"
#include "host/PD.h"

// Counters of the fields converted and not converted (read and reset by
// batch runs).
extern std::int32_t nConvertedFormsTotal;
extern std::int32_t nNotConvertedFormsTotal;
// While a batch run works on avCurrentBatchDoc, that document is the one
// every command converts.
extern host::ASBool bBatchMode;
extern host::AVDoc* avCurrentBatchDoc;

// The batch document during a batch run, else the host's front document
// (the batch document when there is none).
host::AVDoc* GetActiveDoc();

// Converts one widget of the page the view shows.
void ConvertAcroFormField(host::AVDoc* avDoc, host::AVPageView* pageView, const host::PDAnnot& widget);
// Converts every widget of the page the view shows, as one undo step.
void ConvertAcroFormsOnActivePage(host::AVDoc* avDoc, host::AVPageView* pageView);

void execAcroFormActiveFieldConversion(void* clientData);
bool enableAcroFormActiveFieldConversion(void* permissionMask);
void execAcroFormPageConversion(void* clientData);
bool enableAcroFormPageConversion(void* permissionMask);
void execAcroFormDocConversion(void* clientData);
bool enableAcroFormDocConversion(void* permissionMask);
void execAcroFormBatchConversion(void* clientData);
bool enableAcroFormBatchConversion(void* permissionMask);
void execAcroFormOptions(void* clientData);
bool enableAcroFormOptions(void* permissionMask);
// No conversion item ever carries a check mark.
bool markedAcroFormNone(void* clientData);
