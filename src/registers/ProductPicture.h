#pragma once

#include <QByteArray>
#include <QLabel>
#include <QString>

namespace registers {

// The picture box of the product windows: the picture kept in PRODUTOS.IMAGEM, decoded in memory
// and stretched to the box. Bytes that are no picture leave the box empty, without a word.
class PictureBox : public QLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);
    // Shows the picture; false (and an empty box) when the bytes are empty or no picture.
    bool showPicture(const QByteArray& bytes);
    void clearPicture();
    bool hasPicture() const { return hasPicture_; }

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool hasPicture_ = false;
};

// A picture file read to be stored in a product: its bytes, or the message that says why not.
struct PictureFile {
    QByteArray bytes;
    QString refusal;
    bool ok() const { return refusal.isEmpty(); }
};

// Reads a JPEG picture file whole. A file that cannot be read, is too large or is not a JPEG
// picture that decodes is refused with a message the user can act on.
PictureFile readJpegFile(const QString& path);

} // namespace registers
