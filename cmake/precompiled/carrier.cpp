// Compiled only so that its target precompiles the headers of its kind.
