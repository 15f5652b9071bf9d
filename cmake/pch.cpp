// Anchors the precompiled header of each target.
