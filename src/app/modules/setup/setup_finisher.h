#pragma once

#include "database/rows.h"
#include "database/settings_file.h"
#include "modules/setup/setup_wizard_model.h"

#include <QFuture>
#include <QStringList>

class QObject;

namespace qf {

// Everything the wizard collected, already validated and cleaned.
struct SetupRequest {
    OrganizationDetails organization; // organization.email: the administrator's e-mail
    SetupWizardModel::Admin admin;    // trimmed, e-mail lower-cased
    QStringList donationCategories;   // cleaned lists, in order
    QStringList expenseCategories;
    QStringList funds;
    QString recoveryKey; // only its hash is written
};

// The finish sequence of the wizard: the three lists in one transaction
// (replaced over an empty database, only new names added over one that holds
// records), the administrator created or updated in place, the "Initial Setup
// Completed" entry attributed to that administrator, and last the settings
// file (with the recovery key's hash after the wizard's keys). Nobody is
// signed in afterwards. Steps run in this order, continuing on the UI thread;
// the first failure stops the rest and fails the future. Because the settings
// file comes last, a setup that failed anywhere is retried from the wizard
// (which finds the administrator by username). Once `owner` is destroyed the
// remaining steps are skipped.
class SetupFinisher final
{
public:
    static QFuture<User> run(QObject *owner, const SetupRequest &request);
};

} // namespace qf
