// Holds the embedded fonts and images; the resources themselves are added by CMake.
namespace qf {
int resourcesAnchor()
{
    return 0;
}
} // namespace qf
