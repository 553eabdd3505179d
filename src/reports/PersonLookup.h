#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace db {
class Query;
class Transaction;
}

namespace registers { class SearchWindow; }

namespace reports {

// Whom a person's code box looks up.
struct PersonLookupProfile {
    QString personSql;   // the register the typed code is looked up in
    QString nameField;   // its name column
    QString notFound;    // the message for a code not in it
    std::function<std::unique_ptr<registers::SearchWindow>(QWidget*)> search;
};

// The code box of a person with its search button and name label, as the commission windows have
// it: the code is looked up in the register when the user leaves the box; found, the name shows
// and the person is accepted; not found, the user is told. The search writes the chosen code and
// name back and puts the focus in the box, so that the lookup runs when the user leaves it.
class PersonLookup : public QObject {
    Q_OBJECT
public:
    PersonLookup(QWidget* form, db::Transaction& transaction, PersonLookupProfile profile, const char* nameObject);
    ~PersonLookup() override;

    QLineEdit* code() const { return code_; }
    QToolButton* searchButton() const { return search_; }
    QLabel* name() const { return name_; }
    // The code box, the search button and the name label side by side.
    QHBoxLayout* makeRow() const;

    // The code of the person accepted, as the register's number ("7" when "07" was typed); empty
    // while none is.
    const QString& accepted() const { return accepted_; }
    void clear();
    void search();
    void close();

    std::function<void()> onAccepted;
    std::function<void()> onRejected;

private:
    void codeExit();

    PersonLookupProfile profile_;
    QWidget* form_;
    std::unique_ptr<db::Query> people_;
    QLineEdit* code_;
    QToolButton* search_;
    QLabel* name_;
    QString accepted_;
};

} // namespace reports
