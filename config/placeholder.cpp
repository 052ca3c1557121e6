// The configuration reader and writer land here.
