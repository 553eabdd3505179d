#pragma once

#include "platform/db/Column.h"
#include "platform/db/Field.h"
#include "platform/db/RowStore.h"

#include "platform/text/StringHash.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace db {

class Database;
class FilterExpression;
class Statement;
class Transaction;

enum class DatasetState { Inactive, Browse, Edit, Insert };

struct LocateOptions {
    bool caseInsensitive = false;
    bool partialKey = false;   // texts match when they start with the value
};

// The dataset: a select over a transaction whose rows are fetched as they are reached, with a
// current row, fields, an edit buffer and write-through statements. Statements that give no rows
// are run by open(). A dataset that reads backwards (setReadBackwards) is a list that opens on its
// last row without reading the rows before it.
class Query : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(Query&)>;

    explicit Query(QObject* parent = nullptr);
    explicit Query(Transaction& transaction, const QString& sql = {}, QObject* parent = nullptr);
    ~Query() override;

    // ---- connection
    Transaction* transaction() const { return transaction_; }
    void setTransaction(Transaction* transaction);
    Database* database() const;

    // ---- statement text, a list of lines callers may replace while the dataset is closed
    QStringList& sql() { return sql_; }
    const QStringList& sql() const { return sql_; }
    void setSql(const QString& text);
    QString sqlText() const { return sql_.join(QLatin1Char('\n')); }

    // ---- parameters by name (":NAME"), kept across reopening
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    QStringList paramNames();   // of the current text
    void clearParams() { params_.clear(); }

    // ---- open and close
    void open();
    void close();
    bool isActive() const { return active_; }
    // Runs the text when it gives no rows (delete, update, DDL); returns the rows it touched.
    quint64 execSql();
    // Closes and opens again, keeping the current row when its position still exists.
    void reopen();

    // ---- navigation
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty();
    int recNo() const { return current_ + 1; }
    void setRecNo(int recNo);
    // Rows fetched so far (all rows after last()); filtered rows are not counted.
    int recordCount() const { return static_cast<int>(view_.size()); }
    bool fetchedAll() const { return fetchedAll_; }
    void fetchAll();
    // Fetches up to n more rows; returns how many came.
    int fetchMore(int n);

    bool locate(const QString& fields, const QVariantList& values, LocateOptions options = {});
    bool locate(const QString& field, const QVariant& value, LocateOptions options = {});

    // ---- client-side filter: an expression such as "USUARIO = '5' and LINHA < '3'", or a function
    void setFilter(const QString& expression);
    QString filter() const { return filterText_; }
    void setFilterFunction(std::function<bool(const Query&)> accept);
    void setFiltered(bool on);
    bool isFiltered() const { return filtered_; }

    // ---- fields
    int fieldCount() const { return static_cast<int>(bound_.size()); }
    Field& field(int index) const { return *bound_.at(static_cast<size_t>(index)); }
    Field& fieldByName(const QString& name);
    Field* findField(const QString& name) const;
    QVariant value(const QString& field) { return fieldByName(field).value(); }
    const QVector<Column>& columns() const { return columns_; }

    // ---- rows by position, without moving the cursor (grids)
    int rowCount() const { return recordCount(); }
    int currentRow() const { return current_; }
    QVariant valueAt(int row, int fieldIndex);
    void moveTo(int row);

    // ---- editing
    DatasetState state() const { return state_; }
    bool isEditing() const { return state_ == DatasetState::Edit || state_ == DatasetState::Insert; }
    bool isModified() const { return modified_; }
    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void remove();
    // Posts pending changes, as moving to another row does.
    void checkBrowseMode();

    // ---- reading backwards: the statement gives the rows last first (ORDER BY ... DESC) and the
    // dataset holds them turned round, the last row at the end. It opens on the last row having read
    // only it; the rows before are read as they are reached: prior() on the first row held,
    // fetchMore() (a grid scrolled to its top), first(), fetchAll(), locate(). Rows read come
    // before the rows held (olderRowsFetched). The rows are for reading only: the dataset becomes
    // read-only, and stays so while it reads backwards. Setting it closes the dataset.
    void setReadBackwards(bool backwards);
    bool readsBackwards() const { return backwards_; }

    // ---- how changes reach the database
    void setReadOnly(bool readOnly) { readOnly_ = readOnly || backwards_; }
    bool isReadOnly() const { return readOnly_; }
    // Statements generated from one table and its key (the primary key when no fields are given).
    void setUpdateTable(const QString& table, const QStringList& keyFields = {});
    // Explicit statements; ":COLUMN" takes the new value, ":OLD_COLUMN" the value read.
    void setInsertSql(const QString& sql) { insertSql_ = sql; }
    void setModifySql(const QString& sql) { modifySql_ = sql; }
    void setDeleteSql(const QString& sql) { deleteSql_ = sql; }
    void setRefreshSql(const QString& sql) { refreshSql_ = sql; }
    // How a new row gets its key: drawn on post after the checks, just before the row is written,
    // so that nothing is drawn (no row locked, no counter advanced) for a row that is refused. A
    // failed insert gives the draw back with the rest of what it wrote. keepGiven: a key the row
    // already holds is left alone.
    using KeyDraw = std::function<QVariant(Query&)>;
    void setKeyRule(const QString& field, KeyDraw draw, bool keepGiven = false);
    // The key field drawn from a generator on post when it is still empty.
    void setGeneratorField(const QString& field, const QString& generator, int step = 1);
    // The fields the row being edited needs and holds no value for, as the post checks them
    // (after its before-post handlers): columns of other tables and a key the post draws aside.
    QList<Field*> missingRequired() const;
    // Reads the current row again from the database.
    void refresh();

    // ---- master-detail: parameters named after the master's fields follow its current row.
    // links: "FIELD" or "MASTERFIELD=PARAM", several separated by ';'; empty: every parameter
    // that names a master field.
    void setMasterSource(Query* master, const QString& links = {});
    Query* masterSource() const { return master_; }

    // The cursor is open in its transaction's write transaction (see Transaction).
    bool cursorInWriteTransaction() const;

    // ---- handlers, one each, run at the points their names say
    Handler beforeOpen, afterOpen, beforeClose, afterClose;
    Handler beforeInsert, afterInsert, beforeEdit, afterEdit;
    Handler beforePost, afterPost, beforeCancel, afterCancel;
    Handler beforeDelete, afterDelete, onNewRecord, beforeScroll, afterScroll;

signals:
    void reset();                          // opened, closed, filtered again
    void rowsFetched(int first, int last); // rows added by fetching, before any appended rows
    void olderRowsFetched(int count);      // read backwards: rows 0 to count - 1 are new, the rest moved down
    void rowInserted(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void scrolled();                       // the current row is another one
    void endsReached();                    // the same row found to be the first or last one
    void stateChanged();
    void fieldChanged(int fieldIndex);     // a value of the current row changed while editing

private:
    friend class Field;
    friend class Transaction;

    struct Row {
        const char* raw = nullptr;   // the values in the row store; null once held decoded
        std::unique_ptr<QVector<QVariant>> decoded;   // after a write the store cannot hold, or a blob read
    };

    // Field access
    QVariant currentValue(int index) const;
    QVariant currentOldValue(int index) const;
    void setCurrentValue(int index, const QVariant& value);
    void newEditRow();
    QVariant rowValue(size_t row, int col) const;
    QVector<QVariant> decodeRow(size_t row) const;
    // The stored values of the current row; null when its values are held elsewhere (the edit
    // buffer, a row kept decoded) or there is none.
    const char* currentStoredRow() const;
    // What value() then isNull() or asDate() would give, without decoding the whole value.
    bool currentIsNull(int index) const;
    std::optional<QDate> currentDay(int index) const;

    // Fetching and the filtered view
    void prepare();
    bool fetchOne();
    // The statement's next row; a connection lost on the way ends the fetching.
    bool fetchNext();
    // Rows announced as fetched: positions before the appended rows that the view held (tail).
    void emitFetched(int viewBefore, int tail);
    // Rows of the view appended before every row of the statement was fetched.
    int tailViewRows() const;
    // Fetches until the row at viewRow comes from the statement, unless every row was fetched:
    // moving forward reaches the appended rows last.
    bool reachViewRow(int viewRow);
    // Reading backwards: reads up to n more rows, puts them before the rows held and returns how
    // many of them the view shows; the current row stays the same row. Announces nothing.
    int fetchOlder(int n);
    // Reading backwards: fetchOlder(n) announced.
    int fetchOlderAnnounced(int n);
    // A row at the front of the view is the first one: nothing can come before it.
    bool isFirstRow(int viewRow) const { return viewRow <= 0 && (!backwards_ || fetchedAll_); }
    bool accepts(size_t row) const;
    void rebuildView();
    bool ensureViewRow(int viewRow);
    // The row becomes the current one with the ends it stands at, set before it is announced.
    void setCurrent(int viewRow, bool bof, bool eof);
    void bindFields();
    void bindParams(Statement& st);   // the dataset's own parameters
    void bindMasterParams();
    // The values the links take from the master's current row, by parameter name.
    QVariantMap masterValues();
    void onMasterChanged();
    void onMasterScrolled();
    void detachTransaction();

    // Writing
    void writeInsert();
    void writeModify();
    void writeDelete();
    struct WriteStatement;
    // Runs a write; the statement then tells the rows it changed.
    Statement& runWrite(const QString& sql);
    Statement& runWrite(WriteStatement& ws);
    WriteStatement& cachedStatement(const QString& sql);
    // The generated statement for a kind of write and a set of columns, made by build() once.
    template <class Build>
    WriteStatement& generatedStatement(const QByteArray& key, Build build);
    QString resolvedUpdateTable() const;
    QString singleSelectTable() const;
    QStringList resolvedKeyFields() const;
    QList<int> tableFieldIndexes() const;
    void drawKey();
    void checkRequired();
    void finishWrite();
    void setState(DatasetState state);
    [[noreturn]] static void refuseReadOnly();
    void requireActive() const;
    void requireEditing() const;

    Transaction* transaction_ = nullptr;
    QStringList sql_;
    QHash<QString, QVariant> params_;
    std::unique_ptr<Statement> select_;
    QString preparedText_;
    QVector<Column> columns_;

    std::vector<std::unique_ptr<Field>> allFields_;
    std::vector<Field*> bound_;
    std::unordered_map<QString, Field*, text::StringHash> fieldsByName_;

    RowStore store_;
    std::deque<Row> rows_;   // grows without moving the rows already fetched
    size_t fetchEnd_ = 0;    // where the next fetched row goes: rows appended earlier stay after it
    std::vector<int> view_;
    int current_ = -1;
    bool active_ = false;
    bool eof_ = true;
    bool bof_ = true;
    bool fetchedAll_ = true;
    bool backwards_ = false;

    QString filterText_;
    std::unique_ptr<FilterExpression> filterExpression_;
    std::function<bool(const Query&)> filterFunction_;
    bool filtered_ = false;
    mutable qsizetype evaluating_ = -1;   // the row a filter function reads

    DatasetState state_ = DatasetState::Inactive;
    QVector<QVariant> editValues_;
    QVector<QVariant> oldValues_;
    bool modified_ = false;
    int insertedRow_ = -1;   // rows_ index of the row being inserted

    bool readOnly_ = false;
    QString updateTable_;
    QString selectTable_;                    // the one table the select reads, if only one
    mutable QList<int> tableFields_;          // fields holding columns of the update table
    mutable int tableFieldsGeneration_ = -1;
    QStringList keyFields_;
    mutable QStringList primaryKeyCache_;
    mutable QString primaryKeyTable_;
    QString insertSql_, modifySql_, deleteSql_, refreshSql_;
    QString keyField_;
    KeyDraw keyDraw_;
    bool keepGivenKey_ = false;
    // A write statement with where each of its parameters takes its value from, worked out once per
    // opening (the fields may differ between openings).
    struct WriteStatement {
        struct Source {
            enum Kind { NewValue, OldValue, Param } kind = Param;
            int field = -1;
            QString param;
        };
        std::shared_ptr<Statement> statement;
        QVector<Source> plan;
        int planGeneration = -1;
    };
    QHash<QString, std::shared_ptr<WriteStatement>> writeStatements_;
    QHash<QByteArray, std::shared_ptr<WriteStatement>> generated_;   // by kind and column set
    QByteArray writeKey_;   // reused while working out a write's kind and column set
    int fieldGeneration_ = 0;
    bool fieldsBound_ = false;   // the fields bound to the columns of select_

    QPointer<Query> master_;
    QList<QPair<QString, QString>> masterLinks_;   // master field, parameter
    QMetaObject::Connection masterScroll_, masterReset_;
    bool closedByMaster_ = false;   // reopens when the master opens again
    QVariantMap boundMaster_;       // the master's values the open rows were read with
};

} // namespace db
