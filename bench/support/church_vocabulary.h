#pragma once

// Word lists for the synthetic church: names, places, funds, categories,
// payees. Plain arrays so the generator can pick by index without allocating.

#include <array>
#include <span>

namespace qf::bench::vocabulary {

std::span<const char *const> firstNames();
std::span<const char *const> lastNames();
std::span<const char *const> streets();

struct Place {
    const char *city;
    const char *state;
    const char *zipPrefix; // three digits; the generator adds two
    const char *areaCode;
};
std::span<const Place> places();

std::span<const char *const> groups();
std::span<const char *const> donationNotes();

struct FundInfo {
    const char *name;
    const char *description;
    const char *quickbooksAccount;
    bool active;
    int donationShare;    // per mille of donations given to this fund
    int expenseShare;     // per mille of expenses paid from this fund
    const char *category; // donation category of gifts to this fund ("" = the general split)
};
std::span<const FundInfo> funds();

struct CategoryInfo {
    const char *name;
    const char *description;
    bool active;
};
std::span<const CategoryInfo> donationCategories();

struct ExpenseKind {
    const char *category;
    double minAmount;
    double maxAmount;
    int share; // per mille of expenses
    std::array<const char *, 3> payees;
};
std::span<const ExpenseKind> expenseKinds();
std::span<const CategoryInfo> inactiveExpenseCategories();

} // namespace qf::bench::vocabulary
