// The test programs share one precompiled header; this is its translation unit.
