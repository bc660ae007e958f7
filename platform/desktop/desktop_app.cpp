// PLACEHOLDER: to be replaced by its owner.
