// The Qt and standard headers nearly every file of the tree reads, compiled once per target.
// Widget headers join only where the target can reach them, so the core-only libraries keep a
// small header.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#if __has_include(<QWidget>)
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#endif

#include <functional>
#include <memory>
#include <optional>
#include <vector>
