function t = sweep_mex_normalize_affinity ()
  % [W, D1, D2] = mex_normalize_affinity (W0, I12, options): W0 n12 x n12 in
  % lower-triangle storage, I12 n12 x 2, options.n1n2 the graph sizes
  W0 = sparse ([4 0 0 0; 1 25 0 0; 2 -3 9 0; 5 0 7 49]);
  I12 = [1 1; 2 1; 1 2; 2 2];
  options = struct ('n1n2', [2 2], 'normalization', 'D1D2', 'nbIter', 2, ...
                    'cliqueModeString', 'log_linear');
  t.inputs = {'W0', 'I12', 'options'};
  t.forms = {{W0, I12, options}
             {sparse([1 0; 2 3]), int32([1 1; 3 2]), struct('n1n2', int32([3 2]), 'normalization', 'D2')}};
  t.outputs = 3;
  opt = @(varargin) struct ('n1n2', [2 2], 'normalization', 'none', varargin{:});
  iterative = @(n) setfield (setfield (options, 'normalization', 'iterative'), 'nbIter', n);
  t.extra = {
    'W0 one row more',                {[W0; sparse(1, 4)], I12, options}
    'W0 one row fewer',               {W0(1:3,:), I12, options}
    'W0 one column fewer',            {W0(:,1:3), I12, options}
    'W0 one column more',             {[W0 sparse([1; 1; 1; 1])], I12, options}
    'W0 2^48 x 4',                    {sparse(2^48, 4), I12, options}
    'W0 upper triangle',              {W0.', I12, options}
    'W0 both triangles',              {W0 + W0.', I12, options}
    'W0 full',                        {full(W0), I12, options}
    'W0 sparse logical',              {W0 != 0, I12, options}
    'W0 complex',                     {W0 + 1i * W0, I12, options}
    'W0 NaN and Inf',                 {sparse([NaN 0 0 0; Inf 1 0 0; 0 0 -Inf 0; 0 0 0 1]), I12, options}
    'W0 no entries',                  {sparse(4, 4), I12, options}
    'I12 node one above n1',          {W0, [I12(1:3,:); 3 2], options}
    'I12 node one above n2',          {W0, [I12(1:3,:); 2 3], options}
    'I12 node 0',                     {W0, [0 1; I12(2:4,:)], options}
    'I12 node NaN',                   {W0, [NaN 1; I12(2:4,:)], options}
    'I12 node 2^31',                  {W0, [2^31 1; I12(2:4,:)], options}
    'I12 int32 intmin',               {W0, int32([-2^31 1; I12(2:4,:)]), options}
    'I12 one column',                 {W0, I12(:,1), options}
    'I12 three columns',              {W0, [I12 I12(:,1)], options}
    'I12 empty, W0 0 x 0',            {sparse(0, 0), zeros(0, 2), options}
    'I12 empty, W0 4 x 4',            {W0, zeros(0, 2), options}
    'n1n2 missing',                   {W0, I12, rmfield(options, 'n1n2')}
    'n1n2 three values',              {W0, I12, opt('n1n2', [2 2 2])}
    'n1n2 2^31',                      {W0, I12, opt('n1n2', [2^31 2])}
    'n1n2 negative',                  {W0, I12, opt('n1n2', [-1 2])}
    'n1n2 46341, D1 of more than 2^31 cells', {W0, I12, opt('n1n2', [46341 2])}
    'n1n2 larger, D1 and D2 with 3 outputs', {W0, I12, opt('n1n2', [5 3])}
    'normalization missing',          {W0, I12, rmfield(options, 'normalization')}
    'normalization d1d2',             {W0, I12, opt('normalization', 'd1d2')}
    'normalization D1',               {W0, I12, opt('normalization', 'D1')}
    'iterative, no nbIter',           {W0, I12, rmfield(iterative(1), 'nbIter')}
    'iterative nbIter 0',             {W0, I12, iterative(0)}
    'iterative nbIter 3',             {W0, I12, iterative(3)}
    'iterative nbIter -Inf',          {W0, I12, iterative(-Inf)}
    'cliqueModeString unknown',       {W0, I12, opt('cliqueModeString', 'l1')}
    'options not a struct',           {W0, I12, 'none'}
    'options 2 x 1',                  {W0, I12, [options; options]}
  };
end
