#pragma once

#include <QString>
#include <QWidget>

namespace corvelle {

// How a file table shows one column: its identifier, header and widths. A fixed column has
// the same minimum and maximum width.
struct FileTableColumn {
    QString identifier;
    QString title;
    // -1: the table's default width.
    int width = -1;
    int minimumWidth = 0;
    int maximumWidth = QWIDGETSIZE_MAX;
    // The longest text a cell of the column is expected to show. A fixed column is made wide
    // enough for it and for its title in the table's own fonts, `width` being the least.
    QString sample = {};
    // The header's tool tip: what the column reads, where its title alone does not say.
    QString toolTip = {};

    bool isFixed() const { return width >= 0 && minimumWidth == width && maximumWidth == width; }

    static FileTableColumn fixed(const QString& identifier, int width, const QString& title = {},
                                 const QString& sample = {})
    {
        return {identifier, title, width, width, width, sample};
    }
};

} // namespace corvelle
