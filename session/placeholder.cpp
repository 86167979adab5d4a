// This library's sources live beside this file; this one keeps the target non-empty until they do.
namespace twh {
int sessionLibraryAnchor() { return 0; }
} // namespace twh
