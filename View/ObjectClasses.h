// The page view's default tool table: the object class each insert-tool command creates, for
// views without a table of their own.
#pragma once

class CHyperRunView;

void RegisterObjectClasses(CHyperRunView* view);
