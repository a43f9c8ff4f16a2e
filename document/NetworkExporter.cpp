/*
 * Holds the one table of exporters and searches it by name or by the ending of a path; in both
 * searches the first match in table order wins. The exporters are built on the first call and live
 * until the program ends, so the pointers handed out stay valid.
 */
#include "NetworkExporter.h"

#include "CsvExporter.h"
#include "DotExporter.h"
#include "GraphmlExporter.h"
#include "JsonExporter.h"

#include <algorithm>
#include <array>
#include <cctype>

std::span<const NetworkExporter* const> NetworkExporters()
{
    static const JsonExporter s_json;
    static const CsvExporter s_csv;
    static const DotExporter s_dot;
    static const GraphmlExporter s_graphml;
    static const std::array<const NetworkExporter*, 4> s_all{&s_json, &s_csv, &s_dot, &s_graphml};
    return s_all;
}

const NetworkExporter* FindExporter(std::string_view name)
{
    for (const NetworkExporter* exporter : NetworkExporters()) {
        if (exporter->Name() == name)
            return exporter;
    }
    return nullptr;
}

const NetworkExporter* FindExporterForPath(std::string_view path)
{
    for (const NetworkExporter* exporter : NetworkExporters()) {
        for (const std::string_view extension : exporter->Extensions()) {
            // Keeps the subtraction below from wrapping, and skips a path that is nothing but the
            // extension: with ".dot", "a.dot" matches and ".dot" does not.
            if (path.size() <= extension.size())
                continue;
            const std::string_view tail = path.substr(path.size() - extension.size());
            if (std::equal(tail.begin(), tail.end(), extension.begin(), [](char a, char b) {
                    return std::tolower(static_cast<unsigned char>(a)) ==
                           std::tolower(static_cast<unsigned char>(b));
                }))
                return exporter;
        }
    }
    return nullptr;
}
