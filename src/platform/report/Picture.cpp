/*
 * Decodes a picture from bytes, a file or a blob field and turns it into one page element. A
 * picture held by the item is decoded once, when it is set; with a data set assigned, the field is
 * decoded anew at each compose and the held picture is passed over. An image that comes out null
 * adds no element.
 */
#include "platform/report/Picture.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/report/Units.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace report {

QImage decodePicture(const QByteArray& bytes) {
    if (bytes.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the picture's metadata, so a photo taken sideways comes
    // out upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    return image;
}

Picture::Picture(const QRectF& rect) : Item(rect) {}

bool Picture::setData(const QByteArray& bytes) {
    image_ = decodePicture(bytes);
    return !image_.isNull();
}

bool Picture::loadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        image_ = QImage();
        return false;
    }
    return setData(file.readAll());
}

void Picture::setField(db::Query* dataSet, const QString& field) {
    dataSet_ = dataSet;
    field_ = field;
}

QImage Picture::currentImage() const {
    if (!dataSet_)
        return image_;
    if (!dataSet_->isActive() || dataSet_->isEmpty())
        return {};
    return decodePicture(dataSet_->fieldByName(field_).asBytes());
}

void Picture::compose(const PrintContext&, std::vector<detail::Piece>& out) const {
    const QImage image = currentImage();
    if (image.isNull())
        return;
    const QRectF& r = rect();
    QRectF target;
    if (stretch_) {
        target = r;
        if (keepAspect_) {
            // A 400 x 200 picture in a 50 x 50 mm rectangle becomes 50 x 25 mm, at the top left
            // unless centred.
            const QSizeF size = QSizeF(image.size()).scaled(r.size(), Qt::KeepAspectRatio);
            target = QRectF(r.topLeft(), size);
            if (center_)
                target.moveCenter(r.center());
        }
    } else {
        // At 96 pixels to the inch, 192 pixels take 50.8 mm, whatever the size of the rectangle.
        target = QRectF(r.topLeft(), QSizeF(units96ToMm(image.width()), units96ToMm(image.height())));
        if (center_)
            target.moveCenter(r.center());
    }
    detail::Piece piece;
    Element& e = piece.element;
    e.kind = ElementKind::Picture;
    e.name = name();
    e.rect = r;
    e.image = image;
    e.imageRect = target;
    out.push_back(std::move(piece));
}

} // namespace report
