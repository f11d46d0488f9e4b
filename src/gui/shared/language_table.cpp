/*
 * Turns INI text into a lookup table in one pass over its lines, a flag carrying whether the
 * current section counts.
 */
#include "gui/shared/language_table.h"

namespace dsptune {
namespace {

QString ProfileValue(QString value) {
    value = value.trimmed();
    // The size check keeps a lone quotation mark, its own front and back.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

}  // namespace

QHash<QString, QString> ParseStringSection(const QString& text) {
    QHash<QString, QString> table;
    bool inSection = false;
    for (const QString& rawLine : text.split('\n')) {
        const QString line = rawLine.trimmed();
        if (line.startsWith('[')) {
            const qsizetype end = line.indexOf(']');
            // A header without its closing bracket gives end -1 and also ends the section.
            inSection = end > 0 && line.mid(1, end - 1).trimmed().compare("String", Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inSection || equals <= 0 || line.startsWith(';') || line.startsWith("//")) continue;
        const QString key = line.left(equals).trimmed().toLower();
        // Only the first equals sign splits: a=b=c stores b=c under a.
        if (!table.contains(key)) table.insert(key, ProfileValue(line.mid(equals + 1)));
    }
    return table;
}

}  // namespace dsptune
