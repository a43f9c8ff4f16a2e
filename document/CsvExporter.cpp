#include "CsvExporter.h"

#include "Utf8Text.h"

#include "model/DecimalText.h"
#include "model/Network.h"

namespace {
// A field as RFC 4180 wants it: in double quotes, with quotes doubled, when it holds a
// comma, a quote or a line break.
std::string Field(const std::string& text)
{
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted.push_back('"');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}
} // namespace

std::span<const std::string_view> CsvExporter::Extensions() const
{
    static constexpr std::string_view s_extensions[] = {".csv"};
    return s_extensions;
}

std::string CsvExporter::Export(const Network& network) const
{
    // Records end in CR LF, as RFC 4180 says.
    std::string out = "from,to,distance,speed,weight\r\n";
    for (const Link* l = network.m_links.GetFirstLink(); l != nullptr; l = l->Next()) {
        out += Field(AnsiToUtf8(l->m_routerA->m_name)) + ',' +
               Field(AnsiToUtf8(l->m_routerB->m_name)) + ',' + std::to_string(l->GetDistance()) +
               ',' + std::to_string(l->GetSpeed()) + ',' + ShortestDecimal(l->GetWeight()) +
               "\r\n";
    }
    return out;
}
