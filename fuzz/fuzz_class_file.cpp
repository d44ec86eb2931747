// SPDX-License-Identifier: GPL-3.0-or-later
// The class checker on any bytes a pair may hand in, a CSV text or a
// workbook: the reader, the bench fit of what it reads and the report must
// neither crash nor hang, and the report must stay one HTML page.

#include "ClassFile.h"
#include "ClassReport.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const barosim::verifier::ClassFile file = barosim::verifier::parseClassFile("classe.csv", bytes);
    const std::string html = barosim::verifier::classReport({file});
    if (!html.starts_with("<!DOCTYPE html>") || !html.ends_with("</html>\n"))
        std::abort();
    return 0;
}
