/*
 * Lets the user narrow a donor list by typing and pick one donor, which closes the dialog as
 * accepted. Each change of the search text refilters the full list into the model and switches
 * between the list and a "no match" page. Clicks, activation and Enter in the search field all end
 * in choose(), which records the donor and then accepts. Focus starts in the search field, and an
 * event filter there moves the list's current row, so the keyboard alone is enough.
 */
#include "ui/kit/donor_picker_dialog.h"

#include "ui/kit/donor_list_model.h"
#include "ui/kit/donor_search.h"
#include "ui/kit/icon_tile.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/icons.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qf {

DonorPickerDialog::DonorPickerDialog(const QList<Donor> &donors, std::optional<RowId> selectedId,
                                     QWidget *parent)
    : QDialog(parent)
    , m_donors(donors)
    , m_model(new DonorListModel(selectedId, this))
    , m_search(new QLineEdit(this))
    , m_list(new QListView(this))
    , m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("donorPickerDialog"));
    setWindowTitle(QStringLiteral("Select Donor"));
    setFixedSize(560, 640);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new QWidget(this);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(24, 22, 16, 16);
    headerRow->setSpacing(14);
    headerRow->addWidget(createIconTile(QStringLiteral("people"), 44, 24, header), 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    auto *title = new QLabel(QStringLiteral("Select Donor"), header);
    title->setObjectName(QStringLiteral("donorPickerTitle"));
    title->setFont(AppTheme::font(18, QFont::Bold));
    titles->addWidget(title);
    auto *subtitle = new QLabel(QStringLiteral("Search and choose a donor."), header);
    subtitle->setProperty("role", QStringLiteral("subtitle"));
    titles->addWidget(subtitle);
    // The stretch gives the titles all spare width and so keeps the close button at the right
    // edge.
    headerRow->addLayout(titles, 1);
    auto *close =
        new QPushButton(Icons::icon(QStringLiteral("close"), colors::textSecondary, 20), QString(), header);
    close->setObjectName(QStringLiteral("donorPickerClose"));
    close->setProperty("variant", QStringLiteral("ghost"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setFixedSize(36, 36);
    // Push buttons in a dialog are auto-default. Without this, Enter in the search field with no
    // match would press this button and reject the dialog.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    headerRow->addWidget(close, 0, Qt::AlignTop);
    layout->addWidget(header);

    m_search->setObjectName(QStringLiteral("donorSearchField"));
    m_search->setPlaceholderText(QStringLiteral("Search by name, family, email, phone or envelope..."));
    m_search->setAccessibleName(QStringLiteral("Search donors"));
    m_search->addAction(Icons::icon(QStringLiteral("search"), colors::textMuted, 18),
                        QLineEdit::LeadingPosition);
    // The filter sees key presses before the line edit does, which eventFilter() relies on.
    m_search->installEventFilter(this);
    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(24, 0, 24, 12);
    searchRow->addWidget(m_search);
    layout->addLayout(searchRow);

    auto *divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(colors::border.name()));
    layout->addWidget(divider);

    m_list->setObjectName(QStringLiteral("donorList"));
    m_list->setAccessibleName(QStringLiteral("Donors"));
    m_list->setModel(m_model);
    // A view does not take ownership of its delegate, so the list is made its parent to have it
    // deleted.
    m_list->setItemDelegate(new DonorRowDelegate(m_list));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setStyleSheet(QStringLiteral("QListView { background: white; border: none; }"));
    m_list->setCursor(Qt::PointingHandCursor);
    connect(m_list, &QListView::clicked, this, &DonorPickerDialog::choose);
    // Covers Enter pressed while the list itself has the focus.
    connect(m_list, &QListView::activated, this, &DonorPickerDialog::choose);
    // The list must be added first: search() picks the pages by number, 0 for the list and 1 for
    // the empty text below.
    m_stack->addWidget(m_list);

    auto *empty = new QLabel(QStringLiteral("No donors match your search."), this);
    empty->setObjectName(QStringLiteral("donorSearchEmpty"));
    empty->setProperty("role", QStringLiteral("subtitle"));
    empty->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(empty);
    layout->addWidget(m_stack, 1);

    connect(m_search, &QLineEdit::textChanged, this, &DonorPickerDialog::search);
    // textChanged is sent only when the text changes, so the first fill is done by hand.
    search(QString());
    m_search->setFocus();
}

QList<Donor> DonorPickerDialog::listedDonors() const
{
    return m_model->donors();
}

void DonorPickerDialog::search(const QString &text)
{
    // Filters the full list each time, not the rows now shown, so deleting a letter can bring
    // donors back.
    m_model->setDonors(filterDonors(m_donors, text));
    m_stack->setCurrentIndex(m_model->rowCount() > 0 ? 0 : 1);
}

void DonorPickerDialog::choose(const QModelIndex &index)
{
    // Ignores an index that does not fit the rows now in the model.
    if (!index.isValid() || index.row() >= m_model->donors().size())
        return;
    // Recorded before accept(), because the accepted signal is where the opener reads the choice.
    // Rows count within the filtered list, so the donor is taken from the model and not from
    // m_donors.
    m_chosen = m_model->donors().at(index.row());
    accept();
}

bool DonorPickerDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Arrow keys and Enter work from the search field, so the mouse is optional.
    if (watched == m_search && event->type() == QEvent::KeyPress && m_model->rowCount() > 0) {
        // Reached only while some donor matches, so row 0 exists below. With no match the keys go
        // their normal way.
        const int key = static_cast<QKeyEvent *>(event)->key();
        const QModelIndex current = m_list->currentIndex();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            const int step = key == Qt::Key_Down ? 1 : -1;
            // The first arrow press, up or down, lands on row 0. After that the row stops at the
            // ends: with three rows, Down on row 2 stays on 2 and Up on row 0 stays on 0.
            const int row = current.isValid() ? qBound(0, current.row() + step, m_model->rowCount() - 1) : 0;
            m_list->setCurrentIndex(m_model->index(row));
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter without a current row takes the first match, so typing a name and pressing
            // Enter is enough.
            choose(current.isValid() ? current : m_model->index(0));
            // Stops the key here, so neither the line edit nor the dialog acts on the same Enter.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace qf
