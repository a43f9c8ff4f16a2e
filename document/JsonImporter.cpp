/*
 * Puts ImportNetworkJson() behind the common importer interface, recognising the text by its first
 * character and turning the reader's result into a message or a summary.
 */
#include "JsonImporter.h"

#include "NetworkImport.h"

#include <QCoreApplication>
#include <QString>

#include "model/Network.h"

std::span<const std::string_view> JsonImporter::Extensions() const
{
    static constexpr std::string_view s_extensions[] = {".json"};
    return s_extensions;
}

bool JsonImporter::Recognizes(std::string_view text) const
{
    // The byte order mark is no white space to the search below, and would hide the brace.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Only the opening brace is tested, so broken JSON is still recognised and gets its error
    // message from Import(). Blank text is not.
    return first != std::string_view::npos && text[first] == '{';
}

ImportResult JsonImporter::Import(std::string_view text, const ImportOptions&,
                                  Network& network) const
{
    const FileResult read = ImportNetworkJson(text, network);
    if (!read.ok)
        return {false, read.message, {}};
    return {true,
            {},
            {QCoreApplication::translate("NetworkImport", "%1 routers and %2 links imported.")
                 .arg(network.GetCount())
                 .arg(network.m_links.GetCount())
                 .toStdString(),
             QCoreApplication::translate("NetworkImport", "Nothing was changed.").toStdString()}};
}
