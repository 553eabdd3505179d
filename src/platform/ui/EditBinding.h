#pragma once

#include "platform/ui/FieldLink.h"

class QKeyEvent;

namespace ui {

class MaskEdit;

// True when the key changes text (characters, deleting, pasting, undoing).
bool isEditingKey(const QKeyEvent* event);

// The data side of the one-line boxes (DbEdit, DbDateEdit): shows the field with its display
// format, or its edit format while the box has the focus; takes the field's edit mask and size
// when the box has none of its own (a shorter length of its own is kept), and for a number column
// no more digits before the decimal separator than the column holds; writes each change into
// the row (a value that does not convert yet, such as a half-typed date, is written when the box
// is left, with its error; until then the field holds what it held before the typing, never a
// value of an earlier keystroke). While the dataset browses the box takes no typing, pasting or
// dropping; its read-only state stays the window's to set.
class EditBinding : public QObject {
    Q_OBJECT
public:
    explicit EditBinding(MaskEdit* edit);

    FieldLink& link() { return link_; }
    // Writes the box's value now (the date box calls it when a day is picked).
    void commitTyped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void show();
    void typed();
    void leave();
    QVariant value() const;

    MaskEdit* edit_;
    FieldLink link_;
    QString fieldMask_;        // the field's mask, while it is the one the box uses
    bool pending_ = false;     // typed text that did not convert yet
    QVariant shownValue_;      // the field's value when the box last showed it
    static constexpr int kNoLength = 32767;   // a line edit's own maximum length
    int ownLength_ = kNoLength;   // the length the window gave the box, if any
    int lengthShown_ = kNoLength; // the length this binding last gave the box
};

} // namespace ui
