#include "platform/text/Format.h"

namespace text {

QString flagAt(const QString& flags, int position) {
    if (position < 1 || position > flags.size())
        return {};
    return flags.mid(position - 1, 1);
}

bool flagIs(const QString& flags, int position, QChar value) {
    return position >= 1 && position <= flags.size() && flags[position - 1] == value;
}

QString upperAscii(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return result;
}

QString zeroPad(qint64 value, int width) {
    const quint64 magnitude = value < 0 ? quint64(0) - quint64(value) : quint64(value);
    const QString digits = QString::number(magnitude).rightJustified(width, u'0');
    return value < 0 ? u'-' + digits : digits;
}

} // namespace text
