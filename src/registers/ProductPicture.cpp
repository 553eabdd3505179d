/*
 * Shows a product's picture from bytes in memory and reads JPEG files to be stored as such bytes.
 * The box keeps its flag in step with what it displays, and the reader returns either the file's
 * bytes or a refusal, never both.
 */
#include "registers/ProductPicture.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

namespace registers {

namespace {
// Larger files are photographs nobody reduced; they would swell every read of the product.
constexpr qint64 kMaxPictureBytes = 16 * 1024 * 1024;
} // namespace

PictureBox::PictureBox(QWidget* parent) : QLabel(parent) {
    setScaledContents(true);
    setFrameShape(QFrame::Box);
    setMinimumSize(160, 120);
    setAlignment(Qt::AlignCenter);
}

// Qt detects the format from the content, so pictures other than JPEG are shown too if Qt can
// decode them. Bytes that fail also remove the picture shown before.
bool PictureBox::showPicture(const QByteArray& bytes) {
    QImage image;
    if (bytes.isEmpty() || !image.loadFromData(bytes)) {
        clearPicture();
        return false;
    }
    setPixmap(QPixmap::fromImage(image));
    hasPicture_ = true;
    return true;
}

void PictureBox::clearPicture() {
    clear();
    hasPicture_ = false;
}

// A QLabel has no double-click signal of its own, so the event is turned into one after the base
// class has handled it.
void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

// The checks run from cheap to costly: a regular file that opens, its size, the read, then a full
// decode.
PictureFile readJpegFile(const QString& path) {
    PictureFile result;
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        result.refusal = QStringLiteral("Não foi possível ler o arquivo escolhido; nenhuma imagem foi gravada.");
        return result;
    }
    // Tested before the read, so that a huge file never gets into memory. A file of exactly 16 MB
    // passes.
    if (file.size() > kMaxPictureBytes) {
        result.refusal = QStringLiteral("O arquivo escolhido é grande demais (máximo de 16 MB); nenhuma imagem foi gravada.");
        return result;
    }
    QByteArray bytes = file.readAll();
    // readAll has no error result of its own; a failed read may just return fewer bytes.
    if (file.error() != QFileDevice::NoError) {
        result.refusal = QStringLiteral("Não foi possível ler o arquivo escolhido; nenhuma imagem foi gravada.");
        return result;
    }
    // The buffer works on bytes itself and not on a copy, so bytes must stay in place until the
    // buffer is closed.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);   // the format told by the bytes, not by the file's name
    QImage image;
    if (reader.format() != "jpeg" || !reader.read(&image) || image.isNull()) {
        result.refusal = QStringLiteral("O arquivo escolhido não é uma imagem JPEG válida; nenhuma imagem foi gravada.");
        return result;
    }
    buffer.close();
    // The file's own bytes are handed over; the decoded image only proved them readable, so
    // nothing is compressed again.
    result.bytes = std::move(bytes);
    return result;
}

} // namespace registers

#include "moc_ProductPicture.cpp"
