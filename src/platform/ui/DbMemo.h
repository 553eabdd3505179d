#pragma once

#include <QPlainTextEdit>

namespace db { class Query; }

namespace ui {

class FieldLink;

// A multi-line text bound to a field (text blob or long varchar). Lines are written with CR LF
// breaks, as the shop's stored texts have them. Characters the database cannot hold are refused
// with a message; a varchar field's size limits the text. While the dataset browses it takes no
// typing or pasting; its read-only state stays the window's to set.
class DbMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DbMemo(QWidget* parent = nullptr);
    void setField(db::Query* query, const QString& fieldName);
    FieldLink& link() { return *link_; }

    // Characters the text may hold; 0: the field's size, or no limit for a blob.
    void setMaxLength(int length) { maxLength_ = length; }
    int maxLength() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void show();
    void changed();
    bool inert() const;
    // What of the text may go in, given the characters and the room left; false: nothing.
    bool admit(QString& text);

    FieldLink* link_;
    int maxLength_ = 0;
    bool showing_ = false;
};

} // namespace ui
