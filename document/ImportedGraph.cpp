/*
 * Stores named text attributes in the fields of imported nodes and links, and words the messages
 * that point at a record. SetNodeAttribute and SetLinkAttribute match the name without regard to
 * case and pass numeric values through ParseImportNumber. They return false, with the reason in
 * `why`, only for a value that is not a number.
 */
#include "ImportedGraph.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace {
std::string Lower(std::string_view text)
{
    std::string out(text);
    // The parameter is unsigned char because tolower is undefined for negative values, which the
    // bytes of UTF-8 text can be as plain char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool Number(std::optional<double>& into, std::string_view name, std::string_view value,
            std::string& why)
{
    // A bad value also clears what the field held before.
    into = ParseImportNumber(value);
    if (!into) {
        why = QCoreApplication::translate("NetworkImport", "%1 is not a number: \"%2\"")
                  .arg(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())))
                  .arg(QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())))
                  .toStdString();
        return false;
    }
    return true;
}
} // namespace

std::optional<double> ParseImportNumber(std::string_view text)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    // from_chars accepts a leading minus but no plus, so "+5" needs its sign removed first.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12px" and "1,5" are refused. The last test is needed
    // because from_chars reads "inf" and "nan" as numbers.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool SetNodeAttribute(ImportedNode& node, std::string_view name, std::string_view value,
                      std::string& why)
{
    const std::string key = Lower(name);
    if (key == "label")
        node.label = value;
    else if (key == "name")
        node.name = value;
    else if (key == "x")
        return Number(node.x, name, value, why);
    else if (key == "y")
        return Number(node.y, name, value, why);
    else if (key == "latitude" || key == "lat")
        return Number(node.latitude, name, value, why);
    else if (key == "longitude" || key == "lon" || key == "lng" || key == "long")
        return Number(node.longitude, name, value, why);
    // Names that match nothing are ignored and count as success, so extra data does not fail an
    // import. A repeated name overwrites the earlier value.
    return true;
}

bool SetLinkAttribute(ImportedLink& link, std::string_view name, std::string_view value,
                      std::string& why)
{
    const std::string key = Lower(name);
    if (key == "distance")
        return Number(link.distanceKm, name, value, why);
    if (key == "speed")
        return Number(link.speedKbps, name, value, why);
    if (key == "linkspeedraw")
        return Number(link.speedBitsPerSecond, name, value, why);
    if (key == "linkspeed")
        return Number(link.speedInUnits, name, value, why);
    // Kept as text; whether it is a known unit is decided when the speed is worked out.
    if (key == "linkspeedunits")
        link.speedUnit = value;
    return true;
}

std::string DescribePlace(const ImportPlace& place)
{
    return QCoreApplication::translate("NetworkImport", "line %1, column %2")
        .arg(place.line)
        .arg(place.column)
        .toStdString();
}

std::string DescribeRecord(const char* kind, std::size_t index, const ImportPlace& place)
{
    const QString text = std::string_view(kind) == "node"
                             ? QCoreApplication::translate("NetworkImport", "node %1 (%2)")
                             : QCoreApplication::translate("NetworkImport", "link %1 (%2)");
    return text.arg(index + 1).arg(QString::fromStdString(DescribePlace(place))).toStdString();
}
