#pragma once

namespace qf {

// Whether the organization has been set up: the settings file says
// "setupCompleted": true and has a non-blank "organizationName". A settings
// file of an earlier version (documents directory) is copied in first when
// the internal one is missing. Never throws: any failure answers false.
bool isSetupCompleted();

} // namespace qf
