function acc = matching_accuracy (assignment, truth)
  % Fraction of the inliers (truth > 0) matched to their true partner.
  inliers = truth > 0;
  acc = mean (assignment(inliers) == truth(inliers));
end
