#pragma once

#include "platform/report/Item.h"

#include <QByteArray>
#include <QImage>

namespace db {
class Query;
}

namespace report {

// A JPEG or PNG picture, decoded in memory. A picture that cannot be read leaves the item empty
// and the report goes on.
class Picture : public Item {
public:
    explicit Picture(const QRectF& rect);

    // Returns false (and holds no picture) when the bytes or the file cannot be read.
    bool setData(const QByteArray& bytes);
    bool loadFile(const QString& path);
    void setImage(const QImage& image) { image_ = image; }
    void clear() { image_ = QImage(); }
    const QImage& image() const { return image_; }
    bool isEmpty() const { return image_.isNull(); }

    // A blob field read each time the band prints (a picture per row).
    void setField(db::Query* dataSet, const QString& field);

    // Fills the rectangle; otherwise the picture keeps its own size (96 pixels to the inch) and
    // is cut to the rectangle.
    bool stretch() const { return stretch_; }
    void setStretch(bool on) { stretch_ = on; }
    // Stretches without distorting.
    bool keepAspectRatio() const { return keepAspect_; }
    void setKeepAspectRatio(bool on) { keepAspect_ = on; }
    bool center() const { return center_; }
    void setCenter(bool on) { center_ = on; }

private:
    void compose(const PrintContext& context, std::vector<detail::Piece>& out) const override;
    QImage currentImage() const;

    QImage image_;
    db::Query* dataSet_ = nullptr;
    QString field_;
    bool stretch_ = false;
    bool keepAspect_ = false;
    bool center_ = false;
};

// Decodes JPEG or PNG bytes; a null image when they are not a picture.
QImage decodePicture(const QByteArray& bytes);

} // namespace report
