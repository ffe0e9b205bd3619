// The Qt layer's sources arrive with the forms.
