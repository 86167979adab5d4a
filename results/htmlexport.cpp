// SPDX-FileCopyrightText: 2026 The Twinhound developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results/htmlexport.h"

#include "engine/appendstring.h"
#include "platform/wholefile.h"
#include "results/scanstatus.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>

namespace twh {

namespace {

std::string utf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

std::string pageHeaderText(const HtmlPageHeader& header)
{
    const QString generated =
        header.generatedText.isNull()
            ? QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat)
            : header.generatedText;
    std::string s;
    s += "<html><head><title>Twinhound</title></head>\r\n";
    s += "<body topmargin=0><table border=0 cellpadding=4 cellspacing=1 style=\"border-collapse: collapse\" "
         "bordercolor=\"#111111\" width=763>\r\n";
    s += "<tr><td width=242 height=28><i><font size=6>Twinhound<br> </font></i><font size=2 face=Arial><a "
         "href=\"";
    appendHtmlAttribute(s, utf8(header.vendorAddress));
    s += "\" style=\"font-weight: 700; font-style: italic; text-decoration: none\"><font color=\"#0099FF\">";
    appendHtmlText(s, utf8(header.vendorHost));
    s += "</font></a></font></td>\r\n";
    s += "<td width=103 align=left valign=bottom><b><font size=2 face=Arial color=#008000>Total Scanned<br>";
    appendHtmlText(s, utf8(header.filesPanel.mid(7)));
    s += "</font></b></td>\r\n";
    s += "<td width=112 align=left valign=bottom><b><font size=2 face=Arial color=#CC3300>Total "
         "Duplicates<br>";
    appendHtmlText(s, utf8(header.duplicatesPanel.mid(12)));
    s += "</font></b></td>\r\n";
    s += "<td width=132 align=left valign=bottom><b><font face=Arial size=2>Generate on<br>";
    appendHtmlText(s, utf8(generated));
    s += "</font></b></td>\r\n";
    return s;
}

std::string tableHeaderText()
{
    static const char* const titles[] = {"File Name", "Size(Bytes)", "Last Modified",
                                         "Version ",  "Group#",      "Path"};
    std::string s =
        "<table border=0 style=\"border-collapse: collapse\" bordercolor=#111111 width=100% cellpadding=2 "
        "cellspacing=0>\r\n";
    for (int i = 0; i < 6; ++i) {
        if (i == 0)
            s += "<tr>";
        s += "<td bgcolor=#000000 nowrap height=16><p style=\"margin-left: 5; margin-right: 5\"><b><font "
             "color=#FFFFFF size=2 face=Arial>";
        s += titles[i];
        s += i == 5 ? "</font></b></td></tr>\r\n" : "</font></b></td>\r\n";
    }
    return s;
}

enum class PagePlace { Only, First, Middle, Last };

void appendPageLink(std::string& s, const std::string& base, std::int64_t page)
{
    appendHtmlPathLink(s, base + std::to_string(page) + ".htm");
}

std::string navigationCell(PagePlace place, const std::string& base, std::int64_t page)
{
    std::string s = "<td><p align=right><b><font face=Arial size=2>";
    if (place == PagePlace::Only) {
        s += "<a>";
    } else if (place != PagePlace::First) {
        s += "<a href=\"";
        appendPageLink(s, base, page - 1);
        s += "\" style=\"text-decoration: none\">&lt;&lt;Previous</a>&nbsp;";
    }
    if (place == PagePlace::First || place == PagePlace::Middle) {
        s += "<a href=\"";
        appendPageLink(s, base, page + 1);
        s += "\" style=\"text-decoration: none\">Next&gt;&gt;</font></b></p></a></td>";
    } else {
        s += "</font></b></p></a></td>";
    }
    return s;
}

// The group number as a number, rounded to an integer (half to even). A text that is no number
// (the "N/A" of the zero-size listing) counts as 0.
std::int64_t groupNumber(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return 0;
    const std::size_t last = text.find_last_not_of(' ');
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    std::int64_t whole = 0;
    auto [wholeEnd, wholeError] = std::from_chars(begin, end, whole);
    if (wholeError == std::errc() && wholeEnd == end)
        return whole;
    double value = 0;
    auto [valueEnd, valueError] = std::from_chars(begin, end, value);
    if (valueError != std::errc() || valueEnd != end || !std::isfinite(value))
        return 0;
    return static_cast<std::int64_t>(std::nearbyint(value));
}

void appendRow(std::string& s, const ExportRow& row)
{
    const char* const colour = groupNumber(row.group) % 2 == 0 ? "#99CCFF" : "#FFCC99";
    const auto cellStart = [&](bool centred) {
        s += "<td nowrap bgcolor=\"";
        s += colour;
        s += centred ? "\"><p style=\"margin-left: 5; margin-right: 5\" align=\"center\"><font "
                       "face=\"Arial\" size=\"2\">"
                     : "\"><p style=\"margin-left: 5; margin-right: 5\"><font face=\"Arial\" size=\"2\">";
    };
    s += "<tr>\r\n";
    cellStart(false);
    appendHtmlText(s, row.name);
    s += "</font></td>\r\n";
    cellStart(false);
    appendHtmlText(s, row.size);
    s += "</td>\r\n";
    cellStart(false);
    appendHtmlText(s, row.modified);
    s += "</td>\r\n";
    cellStart(true);
    appendHtmlText(s, row.version);
    s += "</td>\r\n";
    cellStart(false);
    appendHtmlText(s, row.group);
    s += "</td>\r\n";
    cellStart(false);
    appendHtmlText(s, row.path);
    s += "</td>\r\n";
    s += "</tr>\r\n";
}

constexpr std::string_view ClosingText = "</table><br><br></body></html>\r\n";

std::string pagePath(const std::string& base, std::int64_t page)
{
    return base + std::to_string(page) + ".htm";
}

// The pages link to each other by absolute path, so a relative choice is taken from the
// current folder, as the search folders are.
std::string absolutePath(const std::string& path)
{
    if (path.starts_with('/'))
        return path;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.native();
}

bool endsWithHtm(const std::string& path)
{
    if (path.size() < 4)
        return false;
    const std::string_view tail = std::string_view(path).substr(path.size() - 4);
    static constexpr std::string_view lower = ".htm";
    for (std::size_t i = 0; i < 4; ++i)
        if (static_cast<char>(std::tolower(static_cast<unsigned char>(tail[i]))) != lower[i])
            return false;
    return true;
}

// The one page of a short export: the chosen file itself. A name without any extension gets
// ".htm", as the save dialog's default extension gives it ("dups" -> "dups.htm").
std::string singlePagePath(const std::string& chosenPath)
{
    const std::string path = absolutePath(chosenPath);
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
    return hasExtension ? path : path + ".htm";
}

bool validUtf8(std::string_view bytes)
{
    const QByteArray raw = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return QString::fromUtf8(raw).toUtf8() == raw;
}

} // namespace

HtmlPageHeader HtmlPageHeader::forCounts(std::int64_t filesScanned, std::int64_t duplicates)
{
    HtmlPageHeader header;
    header.filesPanel = filesText(filesScanned);
    header.duplicatesPanel = duplicatesText(duplicates);
    return header;
}

namespace {

// "&", "<" and ">" always, the double quote too where the text stands inside an attribute.
void appendEscaped(std::string& out, std::string_view text, bool inAttribute)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* escape = nullptr;
        switch (text[i]) {
        case '&':
            escape = "&amp;";
            break;
        case '<':
            escape = "&lt;";
            break;
        case '>':
            escape = "&gt;";
            break;
        case '"':
            escape = inAttribute ? "&quot;" : nullptr;
            break;
        default:
            break;
        }
        if (!escape)
            continue;
        out.append(text.substr(start, i - start));
        out.append(escape);
        start = i + 1;
    }
    out.append(text.substr(start));
}

} // namespace

void appendHtmlText(std::string& out, std::string_view text)
{
    appendEscaped(out, text, false);
}

void appendHtmlAttribute(std::string& out, std::string_view text)
{
    appendEscaped(out, text, true);
}

void appendHtmlPathLink(std::string& out, std::string_view path)
{
    static const char hex[] = "0123456789ABCDEF";
    // A page is UTF-8 text: the bytes of a name that is not UTF-8 go in as %XX, which the
    // browser turns back into the same bytes.
    const bool encodeHigh = !validUtf8(path);
    std::string encoded;
    encoded.reserve(path.size());
    for (const char c : path) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f || c == '%' || c == '#' || c == '?' || c == '\\' ||
            (encodeHigh && b >= 0x80)) {
            encoded.push_back('%');
            encoded.push_back(hex[b >> 4]);
            encoded.push_back(hex[b & 15]);
        } else {
            encoded.push_back(c);
        }
    }
    appendHtmlAttribute(out, encoded);
}

std::string htmlExportBase(const std::string& chosenPath)
{
    const std::string path = absolutePath(chosenPath);
    if (endsWithHtm(path))
        return path.substr(0, path.size() - 4) + ' ';
    return path + ' ';
}

std::vector<std::string> htmlExportFiles(const std::string& chosenPath, std::int64_t rowCount)
{
    std::vector<std::string> files;
    if (rowCount <= 0)
        return files;
    const std::string base = htmlExportBase(chosenPath);
    const std::int64_t full = rowCount / HtmlRowsPerPage;
    if (full == 0) {
        files.push_back(singlePagePath(chosenPath));
        return files;
    }
    for (std::int64_t page = 1; page <= full + 1; ++page)
        files.push_back(pagePath(base, page));
    return files;
}

ExportOutcome writeHtmlExport(const std::string& chosenPath, const ExportSource& rows,
                              const HtmlPageHeader& header, ScanHost& host)
{
    ExportOutcome outcome;
    const std::int64_t count = rows.rowCount();
    if (count == 0)
        return outcome;

    const std::string base = htmlExportBase(chosenPath);
    const std::string pageHeader = pageHeaderText(header);
    const std::string tableHeader = tableHeaderText();

    const auto writePage = [&](const std::string& path, const std::string& navigation, AppendString& page) {
        if (std::optional<QString> reason = writeWholeFile(
                path, {pageHeader, navigation, tableHeader, page.ReturnString(), ClosingText})) {
            outcome.status = ExportOutcome::Failed;
            outcome.failedPath = path;
            outcome.reason = *reason;
            return false;
        }
        outcome.written.push_back(path);
        return true;
    };

    Yielder yielder(host);
    auto page = std::make_unique<AppendString>();
    std::int64_t pages = 0;
    ExportRow row;
    std::string text;
    for (std::int64_t i = 1; i <= count; ++i) {
        rows.readRow(i - 1, row);
        text.clear();
        appendRow(text, row);
        page->AddToString(text);
        if (i % HtmlRowsPerPage == 0) {
            ++pages;
            const PagePlace place = pages == 1 ? PagePlace::First : PagePlace::Middle;
            if (!writePage(pagePath(base, pages), navigationCell(place, base, pages), *page))
                return outcome;
            page = std::make_unique<AppendString>();
            host.setStatusText(QCoreApplication::translate("twh::Export", "Exporting %1/%2 Please wait...")
                                   .arg(i)
                                   .arg(count));
        }
        yielder.yield();
    }
    const bool written =
        pages == 0
            ? writePage(singlePagePath(chosenPath), navigationCell(PagePlace::Only, base, 1), *page)
            : writePage(pagePath(base, pages + 1), navigationCell(PagePlace::Last, base, pages + 1), *page);
    if (!written)
        return outcome;
    outcome.status = ExportOutcome::Written;
    host.setStatusText(QCoreApplication::translate("twh::Export", "List Exported Successful"));
    return outcome;
}

} // namespace twh
