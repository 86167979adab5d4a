// The platform library's sources live beside this file; this one keeps the target non-empty.
namespace twh {
int platformLibraryAnchor() { return 0; }
} // namespace twh
