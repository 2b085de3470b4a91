/*
 * Seeds donor and donation rows for widget tests through the stores on the fixture's own database,
 * and reads the activity log back as plain strings. Both insert helpers wait on result(), so a row
 * exists and its id can be used by the time they return. A donation needs the id of a donor, so
 * addDonor runs first.
 */
#pragma once

#include "data/database/database_provider.h"
#include "support/widget_test.h"
#include "ui/kit/page_message_bar.h"
#include "ui/theme/app_theme.h"

#include "data/stores/donation_store.h"
#include "data/stores/donor_store.h"
#include "donor_rows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVariantList>

#include <gtest/gtest.h>

#include <memory>

namespace qf::test {

// The shared widget fixture plus donor and donation rows.
class DonorsWidgetTest : public WidgetTest
{
protected:
    // An empty email or envelope leaves that form field unset instead of wrapping an empty text in
    // OptionalText.
    RowId addDonor(const QString &first, const QString &last, const QString &email = {},
                   const QString &envelope = {})
    {
        DonorsCompanion form;
        form.firstName = first;
        form.lastName = last;
        if (!email.isEmpty())
            form.email = OptionalText(email);
        if (!envelope.isEmpty())
            form.envelopeNumber = OptionalText(envelope);
        return DonorStore(db()).insertDonor(form).result();
    }

    // The fund is a name held as text, not an id, so no fund row has to be added by this helper.
    RowId addDonation(RowId donorId, double amount, const QDateTime &date, const QString &fund = "General")
    {
        DonationsCompanion form;
        form.donorId = donorId;
        form.amount = amount;
        form.donationDate = date;
        form.fund = fund;
        return DonationStore(db()).insertDonation(form).result();
    }

    // "action|details|module" of every activity-log entry, oldest first.
    QStringList logEntries()
    {
        QStringList entries;
        const auto rows =
            db().customSelect(QStringLiteral("SELECT action, details, module FROM activity_logs ORDER BY id"))
                .result();
        for (const QVariantList &row : rows)
            entries.append(row.value(0).toString() + '|' + row.value(1).toString() + '|' +
                           row.value(2).toString());
        return entries;
    }
};

} // namespace qf::test
