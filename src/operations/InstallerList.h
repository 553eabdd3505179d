#pragma once

#include "operations/InstallerLedger.h"

#include <QWidget>

#include <memory>

namespace db {
class Query;
class Transaction;
}

namespace ui {
class DbGrid;
class Edit;
class SearchNote;
}

namespace operations {

// The installer list of the installation windows: every installer in name order, narrowed at each
// change of its "PESQUISA" box by a match anywhere in the name; the row the grid stands on is the
// installer chosen.
class InstallerList : public QWidget {
    Q_OBJECT
public:
    InstallerList(db::Transaction& transaction, QWidget* parent);
    ~InstallerList() override;

    db::Query& Qy_Terceiros() const { return *query_; }
    ui::Edit* filterEdit() const { return filter_; }
    ui::DbGrid* grid() const { return grid_; }

    void open();
    void close();
    // The installer the grid stands on; none when the list is empty or closed.
    Installer current() const;

private:
    void narrow(const QString& typed);

    std::unique_ptr<db::Query> query_;
    ui::Edit* filter_;
    ui::SearchNote* note_ = nullptr;
    ui::DbGrid* grid_;
};

} // namespace operations
