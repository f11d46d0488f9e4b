#pragma once
// Reading a language table: the keys and values of its section "String".
#include <QHash>
#include <QString>

namespace dsptune {

// An INI text read the way the platform's profile reader reads it: section and key names match
// regardless of case, the first of two equal keys wins. Keys are trimmed and lower case; a value in
// matching quotes loses them.
QHash<QString, QString> ParseStringSection(const QString& text);

}  // namespace dsptune
