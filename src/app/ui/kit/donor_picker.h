#pragma once

#include "data/database/rows.h"

#include <QWidget>

#include <optional>

namespace qf {

class DonorPickerDialog;

// A field that shows the chosen donor and opens the "Select Donor" dialog.
class DonorPicker final : public QWidget
{
    Q_OBJECT
public:
    explicit DonorPicker(QWidget *parent = nullptr);

    void setDonors(QList<Donor> donors);
    const QList<Donor> &donors() const { return m_donors; }
    void setSelectedDonor(std::optional<Donor> donor);
    std::optional<Donor> selectedDonor() const { return m_selected; }
    void setHint(const QString &hint);

    // The text the field shows: the donor's name, the hint, or "No donors found"
    // ("Loading…" until the donors were given).
    QString shownText() const;
    // True when the field shows the selected donor (not the hint).
    bool showsSelection() const;

    // Opens the dialog (what a click does); nullptr when there are no donors
    // or the field is disabled (the donor is fixed).
    DonorPickerDialog *openDialog();

    QSize sizeHint() const override;

Q_SIGNALS:
    void donorSelected(const qf::Donor &donor);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void refresh();
    bool choosable() const { return isEnabled() && !m_donors.isEmpty(); }

    QList<Donor> m_donors;
    std::optional<Donor> m_selected;
    QString m_hint = QStringLiteral("Select a donor");
    bool m_hovered = false;
    bool m_hasDonors = false; // set by the first setDonors()
};

} // namespace qf
