// A layer whose folders hold no sources yet still needs one translation unit.
namespace qf {
int layerAnchor()
{
    return 0;
}
} // namespace qf
