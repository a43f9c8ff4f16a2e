/*
 * Looks resources up by id in one table for the whole process, giving an empty value or a null
 * pointer for an unknown id. Strings are translated at each lookup, so a change of language needs
 * no new registration, only a new lookup by the caller.
 */
#include "framework/Resources.h"

#include <QCoreApplication>

ResourceTable& ResourceTable::Instance()
{
    static ResourceTable table;
    return table;
}

QString ResourceTable::Translate(const QString& source)
{
    if (source.isEmpty())
        return source;
    // The UTF-8 temporary lives until the call returns, which keeps the pointer valid.
    return QCoreApplication::translate("Resources", source.toUtf8().constData());
}

QString ResourceTable::String(UINT id) const
{
    const auto it = m_strings.find(id);
    return it == m_strings.end() ? QString() : Translate(it->second);
}

const MenuResource* ResourceTable::Menu(UINT id) const
{
    const auto it = m_menus.find(id);
    // Points into the table, so registering this id again changes what the caller sees.
    return it == m_menus.end() ? nullptr : &it->second;
}

const std::vector<AcceleratorResource>* ResourceTable::Accelerators(UINT id) const
{
    const auto it = m_accelerators.find(id);
    return it == m_accelerators.end() ? nullptr : &it->second;
}

const ToolbarResource* ResourceTable::Toolbar(UINT id) const
{
    const auto it = m_toolbars.find(id);
    return it == m_toolbars.end() ? nullptr : &it->second;
}

QString ResourceTable::BitmapPath(UINT id) const
{
    const auto it = m_bitmaps.find(id);
    return it == m_bitmaps.end() ? QString() : it->second;
}

QString ResourceTable::IconPath(UINT id) const
{
    const auto it = m_icons.find(id);
    return it == m_icons.end() ? QString() : it->second;
}

std::pair<QString, QPoint> ResourceTable::Cursor(UINT id) const
{
    const auto it = m_cursors.find(id);
    return it == m_cursors.end() ? std::pair<QString, QPoint>() : it->second;
}

QString ResourceTable::Prompt(UINT id) const
{
    // The string is translated before it is split, so a translation must keep the newline.
    return String(id).section(QLatin1Char('\n'), 0, 0);
}

QString ResourceTable::Tooltip(UINT id) const
{
    const QString text = String(id);
    const qsizetype newline = text.indexOf(QLatin1Char('\n'));
    // "Open a file\nOpen" gives the tooltip "Open"; without a newline, the whole string is prompt
    // and the tooltip is empty.
    return newline < 0 ? QString() : text.mid(newline + 1);
}

QString AfxLoadString(UINT id)
{
    return ResourceTable::Instance().String(id);
}
