// Language-table reading: a GBK text through the decoder and the "String" section reader; every key
// it keeps is trimmed, lower case and not empty.
#include <QStringDecoder>

#include "fuzz/fuzz_support.h"
#include "gui/shared/language_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QStringDecoder gbk("GBK");
    const QString text = gbk(QByteArrayView(data, qsizetype(size)));
    const QHash<QString, QString> table = dsptune::ParseStringSection(text);
    for (auto it = table.begin(); it != table.end(); ++it) {
        const QString& key = it.key();
        FUZZ_CHECK(!key.isEmpty() && key == key.trimmed() && key == key.toLower());
    }
    return 0;
}
