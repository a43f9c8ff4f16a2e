/*
 * Keeps a bounded list of file paths, newest at index 0, and carries it to and from QSettings.
 * Adding and reading both hold the list to the size given at construction and free of repeats.
 * Entries are numbered from 1 in the settings, from 0 in memory. Nothing is saved until WriteList
 * runs.
 */
#include "framework/CRecentFileList.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

CRecentFileList::CRecentFileList(int size, QString section, QString entryFormat,
                                 int maxDisplayLength)
    : m_size(size), m_section(std::move(section)), m_entryFormat(std::move(entryFormat)),
      m_maxDisplayLength(maxDisplayLength)
{
}

void CRecentFileList::Add(const QString& path)
{
    const QString full = QFileInfo(path).absoluteFilePath();
    // Dropping an equal path first means reopening a file moves it to the front instead of listing
    // it twice.
    m_paths.removeAll(full);
    m_paths.prepend(full);
    while (m_paths.size() > m_size)
        m_paths.removeLast();
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < m_paths.size())
        m_paths.removeAt(index);
}

void CRecentFileList::ReadList(QSettings& settings)
{
    m_paths.clear();
    settings.beginGroup(m_section);
    for (int i = 1; i <= m_size; ++i) {
        const QString path = settings.value(m_entryFormat.arg(i)).toString();
        // Gaps and repeats are skipped, so later entries move up.
        if (!path.isEmpty() && !m_paths.contains(path))
            m_paths.append(path);
    }
    settings.endGroup();
}

void CRecentFileList::WriteList(QSettings& settings) const
{
    settings.beginGroup(m_section);
    // Visits every slot, not just the filled ones: with size 4 and two paths, entries 3 and 4 are
    // removed, so a shorter list leaves no stale values.
    for (int i = 1; i <= m_size; ++i) {
        if (i <= m_paths.size())
            settings.setValue(m_entryFormat.arg(i), m_paths[i - 1]);
        else
            settings.remove(m_entryFormat.arg(i));
    }
    settings.endGroup();
}

QString CRecentFileList::GetDisplayName(int index) const
{
    // Abbreviate splits at the native separator, so the conversion must come first. An index out
    // of range gives an empty string.
    return Abbreviate(QDir::toNativeSeparators(m_paths.value(index)), m_maxDisplayLength);
}

QString CRecentFileList::Abbreviate(const QString& path, int maxLength)
{
    if (path.size() <= maxLength)
        return path;
    const QString name = QFileInfo(path).fileName();
    const QString sep = QDir::separator();
    // Keep the first folder and as many of the last folders as fit: /home/.../docs/net.vln
    const QStringList parts = path.split(sep);
    if (parts.size() < 3 || name.size() + 4 >= maxLength)
        return name;
    const QString head = parts[0] + sep + parts[1] + sep + QStringLiteral("...");
    // With maxLength 24, /home/user/work/docs/net.vln (28) starts as /home/... (9) plus /net.vln
    // (8). Adding docs makes 22 and fits; adding work would make 27, so the result is
    // /home/.../docs/net.vln.
    QString tail = sep + name;
    for (qsizetype i = parts.size() - 2; i > 1; --i) {
        const QString longer = sep + parts[i] + tail;
        if (head.size() + longer.size() > maxLength)
            break;
        tail = longer;
    }
    const QString shortened = head + tail;
    // A long first folder can exceed the limit before any other folder is added; then the name
    // stands alone.
    return shortened.size() <= maxLength ? shortened : name;
}
