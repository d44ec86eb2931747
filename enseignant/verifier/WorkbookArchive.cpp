// SPDX-License-Identifier: GPL-3.0-or-later
// A workbook's parts from its zip archive: libzip unpacks them and expat
// streams their XML, as they unpack, to the handlers of SpreadsheetCells.

#include "SpreadsheetCells.h"

#include "InputLimits.h"

#include <expat.h>
#include <zip.h>

#include <array>
#include <memory>

namespace barosim::verifier {
namespace {

// Passed to expat as user data; it lives on read()'s stack for the whole parse, tying the parser
// to the handler it feeds.
struct Parsing {
    XML_Parser parser;
    XmlHandler& handler;
    void stopIfAsked() const
    {
        // Checked after every event, so a handler's `done`, error or refusal halts the parse at
        // once. XML_FALSE makes the stop final rather than resumable.
        if (handler.stopped())
            XML_StopParser(parser, XML_FALSE);
    }
};

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes)
{
    auto* p = static_cast<Parsing*>(data);
    p->handler.start(splitXmlName(name), attributes);
    p->stopIfAsked();
}

void XMLCALL onEnd(void* data, const XML_Char* name)
{
    auto* p = static_cast<Parsing*>(data);
    p->handler.end(splitXmlName(name));
    p->stopIfAsked();
}

void XMLCALL onText(void* data, const XML_Char* text, int length)
{
    auto* p = static_cast<Parsing*>(data);
    p->handler.text(std::string_view(text, static_cast<std::size_t>(length)));
    p->stopIfAsked();
}

void XMLCALL onDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    // Any document type declaration stops the parse as soon as it starts, before its internal
    // subset and any entity definition are read.
    auto* p = static_cast<Parsing*>(data);
    p->handler.error = doctypeError();
    XML_StopParser(p->parser, XML_FALSE);
}

struct ArchiveDeleter {
    // zip_discard closes a read-only archive without writing anything back.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDeleter>;

struct ParserDeleter {
    void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

struct PartDeleter {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

std::string zipProblem(int code)
{
    switch (code) {
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    // Missing, wrong and unsupported encryption all mean the file is protected, so all three give
    // the password sentence.
    case ZIP_ER_ENCRNOTSUPP: return workbookProblem(WorkbookProblem::Password);
    case ZIP_ER_MEMORY: return workbookProblem(WorkbookProblem::Memory);
    default: return workbookProblem(WorkbookProblem::Unreadable);
    }
}

// Does not own the archive; the Archive in readWorkbook must outlive it.
class ArchiveParts : public WorkbookParts {
public:
    explicit ArchiveParts(zip_t* archive) : archive_(archive) {}

    bool has(const std::string& name) override { return zip_name_locate(archive_, name.c_str(), 0) >= 0; }

    std::string start(const std::string& name) override
    {
        const std::unique_ptr<zip_file_t, PartDeleter> part(zip_fopen(archive_, name.c_str(), 0));
        std::array<char, 128> buffer{};
        // Reads at most 128 bytes. A missing or unreadable part gives an empty text, which matches
        // no mimetype prefix.
        const zip_int64_t n = part ? zip_fread(part.get(), buffer.data(), buffer.size()) : -1;
        return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string();
    }

    std::optional<std::string> read(const std::string& name, XmlHandler& handler) override
    {
        const zip_int64_t index = zip_name_locate(archive_, name.c_str(), 0);
        if (index < 0)
            return missingPart(name);
        zip_stat_t stat;
        zip_stat_init(&stat);
        // The declared size is checked first when the archive gives one. The running total below
        // also holds the limit when no size is given or the given one is short.
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(index), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE)
            && stat.size > limits::partBytes)
            return partTooBig(name);
        const std::unique_ptr<zip_file_t, PartDeleter> part(
            zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0));
        if (!part)
            return zipProblem(zip_error_code_zip(zip_get_error(archive_)));

        // The space separator makes expat write names as "namespace local", which splitXmlName
        // splits.
        const std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(XML_ParserCreateNS(nullptr, ' '));
        if (!parser)
            return workbookProblem(WorkbookProblem::ParserMemory);
        Parsing parsing{parser.get(), handler};
        XML_SetUserData(parser.get(), &parsing);
        XML_SetElementHandler(parser.get(), onStart, onEnd);
        XML_SetCharacterDataHandler(parser.get(), onText);
        XML_SetStartDoctypeDeclHandler(parser.get(), onDoctype);
        // External parameter entities are never loaded.
        XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

        std::array<char, 65536> buffer;
        std::uintmax_t total = 0;
        for (;;) {
            // Unpacking and parsing are interleaved one buffer at a time, so a part is never held
            // whole in memory.
            const zip_int64_t n = zip_fread(part.get(), buffer.data(), buffer.size());
            if (n < 0)
                return zipProblem(zip_error_code_zip(zip_file_get_error(part.get())));
            total += static_cast<std::uintmax_t>(n);
            if (total > limits::partBytes)
                return partTooBig(name);
            // zip_fread returns 0 at the end. That empty final call to XML_Parse lets expat report
            // an unclosed document. n never exceeds the 65536-byte buffer, so the int cast holds.
            const bool last = n == 0;
            // A stop asked by the handler also lands here; partOutcome then tells it apart from
            // malformed XML.
            if (XML_Parse(parser.get(), buffer.data(), static_cast<int>(n), last) == XML_STATUS_ERROR)
                return partOutcome(name, handler, false, static_cast<long long>(XML_GetCurrentLineNumber(parser.get())));
            if (last)
                return std::nullopt;
        }
    }

private:
    zip_t* archive_;
};

} // namespace

SheetCells readWorkbook(std::string_view bytes)
{
    zip_error_t zipError;
    zip_error_init(&zipError);
    // The flag 0 makes the source leave the bytes to the caller. They must outlive the archive,
    // which is closed before this function returns.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &zipError);
    if (!source) {
        zip_error_fini(&zipError);
        return {{}, zipProblem(ZIP_ER_MEMORY)};
    }
    Archive archive(zip_open_from_source(source, ZIP_RDONLY, &zipError));
    if (!archive) {
        // A source that failed to open was not taken over by the archive, so it is freed here. On
        // success the archive owns it.
        zip_source_free(source);
        const int code = zip_error_code_zip(&zipError);
        zip_error_fini(&zipError);
        return {{}, zipProblem(code)};
    }
    zip_error_fini(&zipError);
    ArchiveParts parts(archive.get());
    return readWorkbook(parts);
}

} // namespace barosim::verifier
