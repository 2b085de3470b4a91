#pragma once

#include "base/domain/organization_details.h"

#include <QString>
#include <QStringList>

namespace qf {

// The texts, starting values and checks of the first-run wizard, without any
// widget, so every rule can be tested on plain values.
class SetupWizardModel final
{
public:
    // The five steps of every setup; over books already in use the proof
    // step comes between the church and the administrator.
    static constexpr int kStepCount = 5;
    static constexpr int kLastStep = kStepCount - 1;
    enum Step {
        OrganizationStep = 0,
        AdminStep = 1,
        DonationCategoriesStep = 2,
        ExpenseCategoriesStep = 3,
        FundsStep = 4,
        ProofStep = 5
    };
    // The steps in the order shown.
    static QList<int> stepOrder(bool withProof);

    struct StepText {
        QString indicatorLabel;
        QString title;
        QString subtitle;
        QString cardName; // "Church Information": the card title after "Step n · "
        QString cardText;
    };
    static const StepText &stepText(int step);
    // "Step {number} · {card name}".
    static QString cardTitle(int step, int number);

    // The three list steps (2, 3 and 4).
    struct ListSpec {
        QString itemLabel;
        QString hint;
        QString info;
        QString emptyMessage;
        QStringList recommended;
    };
    static bool isListStep(int step) { return step >= DonationCategoriesStep && step <= FundsStep; }
    static const ListSpec &listSpec(int step);

    // The organization step's fields; it has no e-mail field: the finish
    // stores the administrator's e-mail as the organization's.
    using Organization = OrganizationDetails;

    struct Admin {
        QString fullName;
        QString username;
        QString email;
        QString password;
    };

    // Each returns the message to show, or an empty text when the values pass.
    static QString validateOrganization(const Organization &organization);
    static QString validateAdmin(const Admin &admin);
    static QString validateTextList(int step, const QStringList &values);

    // The proof step: an administrator's username and password, or the
    // recovery key.
    struct Proof {
        bool useRecoveryKey = false;
        QString username;
        QString password;
        QString recoveryKey;
    };
    // Only that the chosen way is filled in; the database checks the rest.
    static QString validateProof(const Proof &proof);

    // Trimmed, e-mail lower-cased: what the finish stores.
    static Admin normalizedAdmin(const Admin &admin);
    // One or more characters that are neither white space nor "@", one "@",
    // then such characters, a full stop and such characters again.
    static bool isValidEmail(const QString &email);
    // Trims, drops empty values and case-insensitive repeats (the first wins).
    static QStringList cleanListValues(const QStringList &values);
};

} // namespace qf
