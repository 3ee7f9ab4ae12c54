#pragma once
// The Secret Service backend of the credential store (see credential_store.h).
#include <memory>

#include "native/credential_store.h"

namespace native {

// The store on the platform's Secret Service, or nullptr when no session bus answers quickly or
// no secret service runs or can be started on it.
std::unique_ptr<CredentialStore> OpenSecretServiceStore();

}  // namespace native
