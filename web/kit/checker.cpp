// SPDX-License-Identifier: GPL-3.0-or-later
// The class checker for the teacher's web kit: barosim-verifier's core
// (barosim_verifier_core) behind a few C functions that web/kit/checker.js
// calls. The page reads the files and unpacks the workbooks; everything the
// checker decides (which entries are read, the cells, the bench fit, the
// report and its summary) is decided here, by the same code as the command.
//
// A workbook is read by running readWorkbook again each time the page has
// brought the part it asked for: the page cannot answer a request while the
// module runs, since unpacking is asynchronous in the browser. The parts
// brought earlier are replayed from their events; the largest part, the
// sheet, is always the last one asked for.
//
// Strings returned to the page live in the object they come from until its
// next call.

#include "ClassEntries.h"
#include "ClassFile.h"
#include "ClassReport.h"
#include "InputLimits.h"
#include "SpreadsheetCells.h"
#include "Version.h"

#include <emscripten/emscripten.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace barosim::verifier;

namespace {

// What the page found when it unpacked a part, instead of its events.
enum class PartProblem { Unreadable = 0, Password = 1, Memory = 2, TooBig = 3, NotWellFormed = 4, Doctype = 5 };

// A part as the page brought it.
struct GivenPart {
    std::string bytes; // the first bytes of a small part, or the events of an XML one
    bool failed = false;
    PartProblem problem{};
    long long line = 0;
};

// Feeds the events the page wrote for a part. Each event is a kind byte and
// NUL-terminated fields (XML text never holds a NUL):
//   1 name  count  (attribute-name  value) × count   an element starts
//   2 name                                           an element ends
//   3 text                                           its text
// Names are "namespace local" as splitXmlName reads them. False when the
// events are cut short or malformed.
bool feedEvents(const std::string& events, XmlHandler& handler)
{
    const char* at = events.data();
    const char* const end = at + events.size();
    // The next field, or null when none is left.
    const auto field = [&]() -> const char* {
        const void* nul = at < end ? std::memchr(at, '\0', static_cast<std::size_t>(end - at)) : nullptr;
        if (!nul)
            return nullptr;
        const char* text = at;
        at = static_cast<const char*>(nul) + 1;
        return text;
    };
    std::vector<const char*> attributes;
    while (at < end && !handler.stopped()) {
        const char kind = *at++;
        const char* name = field();
        if (!name)
            return false;
        if (kind == 1) {
            const char* count = field();
            if (!count)
                return false;
            attributes.clear();
            for (long n = std::strtol(count, nullptr, 10) * 2; n > 0; --n) {
                const char* text = field();
                if (!text)
                    return false;
                attributes.push_back(text);
            }
            attributes.push_back(nullptr);
            handler.start(splitXmlName(name), attributes.data());
        } else if (kind == 2) {
            handler.end(splitXmlName(name));
        } else if (kind == 3) {
            handler.text(name);
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

// The parts of one workbook: the names the archive lists, and those the page
// has brought so far.
struct PageWorkbook : WorkbookParts {
    bool readable = true; // false: the page could not read the archive's directory
    std::set<std::string> names;
    std::map<std::string, GivenPart> given;
    std::string wanted; // the part the last reading stopped at, "" when it ended
    bool wantedStart = false;
    SheetCells sheet;

    bool has(const std::string& part) override { return names.count(part) > 0; }

    std::string start(const std::string& part) override
    {
        const auto found = given.find(part);
        if (found == given.end()) {
            want(part, true);
            return {};
        }
        return found->second.bytes;
    }

    std::optional<std::string> read(const std::string& part, XmlHandler& handler) override
    {
        if (!has(part))
            return missingPart(part);
        const auto found = given.find(part);
        if (found == given.end()) {
            want(part, false);
            return std::string("…"); // ends this reading; the page brings the part
        }
        const GivenPart& p = found->second;
        if (!p.failed)
            return partOutcome(part, handler, feedEvents(p.bytes, handler), 0);
        switch (p.problem) {
        case PartProblem::Password: return workbookProblem(WorkbookProblem::Password);
        case PartProblem::Memory: return workbookProblem(WorkbookProblem::Memory);
        case PartProblem::TooBig: return partTooBig(part);
        case PartProblem::NotWellFormed: return partOutcome(part, handler, false, p.line);
        case PartProblem::Doctype: handler.error = doctypeError(); return partOutcome(part, handler, false, p.line);
        case PartProblem::Unreadable: break;
        }
        return workbookProblem(WorkbookProblem::Unreadable);
    }

    void want(const std::string& part, bool startOnly)
    {
        if (wanted.empty()) {
            wanted = part;
            wantedStart = startOnly;
        }
    }
};

// A class being read: its files in the order the page adds them, the
// entries left out, then the check.
struct PageClass {
    std::vector<ClassFile> files;
    std::vector<SkippedEntry> skipped;
    ClassCheck checked;
    ReportContext context;
    std::string text; // the last string handed to the page
};

extern "C" {

EMSCRIPTEN_KEEPALIVE char* kit_alloc(int size) { return new char[static_cast<std::size_t>(size > 0 ? size : 1)]; }
EMSCRIPTEN_KEEPALIVE void kit_free(char* bytes) { delete[] bytes; }

EMSCRIPTEN_KEEPALIVE const char* kit_version() { return barosim::version; }
EMSCRIPTEN_KEEPALIVE double kit_part_bytes() { return static_cast<double>(limits::partBytes); }
EMSCRIPTEN_KEEPALIVE int kit_folder_entries() { return static_cast<int>(limits::folderEntries); }

EMSCRIPTEN_KEEPALIVE PageClass* kit_class_create() { return new PageClass; }
EMSCRIPTEN_KEEPALIVE void kit_class_destroy(PageClass* c) { delete c; }

// Why a folder's entry is left out, "" when it is read or searched.
EMSCRIPTEN_KEEPALIVE const char* kit_entry_problem(PageClass* c, const char* name, int isFolder, int depth)
{
    c->text = folderEntryProblem(name, isFolder != 0, depth).value_or("");
    return c->text.c_str();
}

// The reasons that depend on no name: 0 a folder without tables, 1 too many
// entries, 2 a file too big (`bytes` its size; "" when it is not).
EMSCRIPTEN_KEEPALIVE const char* kit_reason(PageClass* c, int which, double bytes)
{
    c->text = which == 0 ? noTableInFolder()
        : which == 1     ? tooManyEntries()
                         : fileSizeProblem(static_cast<std::uintmax_t>(bytes)).value_or("");
    return c->text.c_str();
}

EMSCRIPTEN_KEEPALIVE void kit_class_skip(PageClass* c, const char* name, const char* reason)
{
    c->skipped.push_back({name, reason});
}

EMSCRIPTEN_KEEPALIVE int kit_is_zip(const char* bytes, int size)
{
    return isZipArchive(std::string_view(bytes, static_cast<std::size_t>(size)));
}

// `names`: the archive's part names, each ended by a NUL; null when the page
// could not read the archive's directory.
EMSCRIPTEN_KEEPALIVE PageWorkbook* kit_workbook_create(const char* names, int size)
{
    auto* w = new PageWorkbook;
    w->readable = names != nullptr;
    for (int at = 0; names && at < size;) {
        const std::string name(names + at);
        at += static_cast<int>(name.size()) + 1;
        w->names.insert(name);
    }
    return w;
}

EMSCRIPTEN_KEEPALIVE void kit_workbook_destroy(PageWorkbook* w) { delete w; }

// Reads the workbook as far as the parts brought allow: the next part to
// bring, its name after 's' (its first bytes only) or 'x' (its XML events),
// or "" when the reading has ended.
EMSCRIPTEN_KEEPALIVE const char* kit_workbook_next(PageWorkbook* w, PageClass* c)
{
    w->wanted.clear();
    if (!w->readable) {
        w->sheet = {{}, workbookProblem(WorkbookProblem::Unreadable)};
        c->text.clear();
        return c->text.c_str();
    }
    SheetCells sheet = readWorkbook(*w);
    c->text = w->wanted.empty() ? std::string() : (w->wantedStart ? "s" : "x") + w->wanted;
    if (w->wanted.empty())
        w->sheet = std::move(sheet);
    return c->text.c_str();
}

// The part last asked for: its bytes (its first bytes, or its events, taken
// from `bytes`), or what kept the page from unpacking it.
EMSCRIPTEN_KEEPALIVE void kit_workbook_give(PageWorkbook* w, const char* bytes, int size)
{
    w->given[w->wanted].bytes.assign(bytes, static_cast<std::size_t>(size));
}

EMSCRIPTEN_KEEPALIVE void kit_workbook_fail(PageWorkbook* w, int problem, double line)
{
    GivenPart& p = w->given[w->wanted];
    p.failed = true;
    p.problem = static_cast<PartProblem>(problem);
    p.line = static_cast<long long>(line);
}

// A file of the class: its bytes, and when they are a workbook, its parts.
EMSCRIPTEN_KEEPALIVE void kit_class_add(PageClass* c, const char* name, const char* bytes, int size,
                                        PageWorkbook* workbook)
{
    c->files.push_back(parseClassFile(name, std::string_view(bytes, static_cast<std::size_t>(size)),
                                      [&](std::string_view) {
                                          return workbook ? workbook->sheet
                                                          : SheetCells{{}, workbookProblem(WorkbookProblem::Unreadable)};
                                      }));
}

// Checks the class; the number of tables that could be checked. With none,
// the report is not written and kit_class_text(c, 3) says why.
EMSCRIPTEN_KEEPALIVE int kit_class_check(PageClass* c, const char* date, const char* className)
{
    int readable = 0;
    for (const ClassFile& file : c->files)
        readable += file.fatal.empty();
    c->context.date = date;
    c->context.className = className;
    c->context.version = barosim::version;
    c->context.skipped = c->skipped;
    if (readable > 0)
        c->checked = checkClass(c->files, c->context);
    return readable;
}

// 0 the report (HTML), 1 the summary for a gradebook (CSV), 2 the summary in
// one sentence, 3 the files that could not be read and why, one a line,
// 4 the entries left out, « name » : reason a line.
EMSCRIPTEN_KEEPALIVE const char* kit_class_text(PageClass* c, int which)
{
    c->text.clear();
    if (which == 0)
        c->text = c->checked.html;
    else if (which == 1)
        c->text = summaryCsv(c->checked.summary, c->context);
    else if (which == 2)
        c->text = terminalSummary(c->checked.summary);
    else if (which == 3)
        for (const ClassFile& file : c->files)
            c->text += file.fatal.empty() ? "" : file.fatal + "\n";
    else if (which == 4)
        for (const SkippedEntry& entry : c->skipped)
            c->text += quoted(entry.name) + "\u00a0: " + entry.reason + "\n";
    return c->text.c_str();
}

} // extern "C"
