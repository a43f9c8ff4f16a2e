#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The most recently used files, newest first, kept in the settings under a section with
// values File1, File2, ... Holds paths only.
class CRecentFileList {
public:
    CRecentFileList(int size, QString section, QString entryFormat, int maxDisplayLength);

    void Add(const QString& path);
    void Remove(int index);
    int GetSize() const { return m_size; }
    int GetCount() const { return static_cast<int>(m_paths.size()); }
    QString operator[](int index) const { return m_paths.value(index); }

    void ReadList(QSettings& settings);
    void WriteList(QSettings& settings) const;

    // The path shortened for a menu: the file name kept whole, folders in the middle left out.
    QString GetDisplayName(int index) const;
    static QString Abbreviate(const QString& path, int maxLength);

private:
    int m_size;
    QString m_section;
    QString m_entryFormat;
    int m_maxDisplayLength;
    QStringList m_paths;
};
