// SPDX-FileCopyrightText: 2026 Quorvels-Team
// SPDX-License-Identifier: MIT

#pragma once

#include <QIdentityProxyModel>
#include <QLocale>

namespace Quorvels {

// The open dialog's files as its file model gives them, with the sizes and
// dates written in German like every other text of the program: the file
// model writes them in the system's locale.
class TFileDetailsModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // The file model's size and date columns.
    static constexpr int SizeColumn = 1;
    static constexpr int DateColumn = 3;

    static QLocale Locale();

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace Quorvels
