// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the readers of the two workbook formats share inside the library:
// the first sheet of an .ods (OdsCells.cpp) or of an .xlsx (XlsxCells.cpp),
// read from the parts readWorkbook hands them.

#include "SpreadsheetCells.h"

#include <string>
#include <string_view>

namespace barosim::verifier::workbook {

// "le classeur est abîmé", the start of every sentence about a damaged file.
std::string damaged();

// An attribute's value, or null when the element has none.
const char* attribute(XmlAttributes attributes, std::string_view space, std::string_view local);

SheetCells readOds(WorkbookParts& parts);
SheetCells readXlsx(WorkbookParts& parts);

} // namespace barosim::verifier::workbook
