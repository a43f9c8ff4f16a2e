#pragma once

#include <string>
#include <utility>

// A file that could not be opened, read or written, with the message that names it.
class CFileException {
public:
    enum Operation { opening, saving };

    CFileException(int errorNumber, std::string fileName, Operation operation)
        : m_errno(errorNumber), m_fileName(std::move(fileName)), m_operation(operation)
    {
    }

    std::string GetMessageText() const;

    int m_errno;
    std::string m_fileName;
    Operation m_operation;
};
