#pragma once

#include "data/database/rows.h"
#include "data/settings/settings_file.h"
#include "data/stores/setup_store.h"
#include "ui/pages/setup/setup_wizard_model.h"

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
    QString recoveryKey; // the new key; only its hash is written
    // Over books already in use: an administrator's username and password,
    // or the old recovery key as typed. Empty otherwise.
    QString proofUsername;
    QString proofPassword;
    QString proofRecoveryKey;
};

// The finish sequence of the wizard: in one database transaction the proof
// is checked (books already in use only), the lists written and the
// administrator created or updated in place (SetupStore::saveSetup) with the
// "Initial Setup Completed" entry attributed to that administrator; last
// the settings file (with the new recovery key's hash after the wizard's
// keys). Nobody is signed in afterwards. Steps run in this order, continuing
// on the UI thread; the first failure stops the rest and fails the future (a
// refused proof with SetupProofError, before anything is written). Because
// the settings file comes last, a setup that failed anywhere is retried from
// the wizard. Once `owner` is destroyed the remaining steps are skipped.
class SetupFinisher final
{
public:
    static QFuture<User> run(QObject *owner, const SetupRequest &request);

    // The proof as the store checks it, with the recovery key hash that the
    // settings file still holds.
    static SetupProof proofOf(const QString &username, const QString &password, const QString &recoveryKey);

    // The recovery key hash kept with the settings. A damaged file (cut off,
    // or not valid JSON any more) is searched for it as text, so the key
    // still proves who may set up again.
    static QString recoveryKeyHashOnRecord();
};

} // namespace qf
